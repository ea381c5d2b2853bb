// The menu file TAMBRIL.MNU and the in-memory model of its current group:
// the twelve group names and the entries of the group being shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/menu/shell_state.h"

namespace menu {

constexpr int kMaxEntries = 56;
constexpr int kDisplayTitleWidth = 18;
constexpr int kGroupNameWidth = 17;
constexpr size_t kMenuLineMax = 80;
constexpr const char* kMenuFile = "TAMBRIL.MNU";
constexpr const char* kMenuTempFile = "$$$$.$$$";

// The menu file and its temporary file in the start directory, by full
// path: whatever directory a failed run left current, the menu is found.
std::string MenuFile();
std::string MenuTempFile();

struct MenuEntry {
  std::string displayTitle;  // a blank, then the title laid over 17 blanks
  std::string title;         // the title line as stored (identifies the entry)
  std::string directory;     // lines 2 to 4 as stored, with their leading blank
  std::string command;
  std::string description;
};

struct MenuGroup {
  std::array<std::string, kGroups> groupNames;
  std::array<MenuEntry, kMaxEntries> entries;
  int entryCount = 0;
};

extern MenuGroup menuGroup;

// The 18-character title shown in the menu for a stored title.
std::string DisplayTitle(const std::string& title);
// The twelve headers of a new file.
std::vector<std::string> DefaultMenuLines();

// First pass over the file's lines: the group names. True when the file is
// in the old numbered format and must be converted first.
bool ParseGroupNames(const std::vector<std::string>& lines, MenuGroup& group);
// Second pass: the entries of group `groupNo`, unsorted. True when the group
// is empty.
bool ParseGroupEntries(const std::vector<std::string>& lines, int groupNo, MenuGroup& group);

// Orders the entries by display title (bytes); equal titles keep their order.
void SortEntries(MenuGroup& group);

// Reads the names and the current group (`shell.groupNo`) from TAMBRIL.MNU in
// the current directory: creates a default file when there is none and
// converts an old-format file (then `shell.commandCode` is 150 and the caller
// loads again). The DOS error of a conversion that failed, else 0.
int LoadGroup();

}  // namespace menu
