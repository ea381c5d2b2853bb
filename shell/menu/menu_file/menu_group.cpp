/*
 * Loads the menu file into menuGroup and prepares the current group for display. LoadGroup reads
 * the lines, takes the names with ParseGroupNames, then the entries of shell.groupNo with
 * ParseGroupEntries, and sorts them. A missing menu is first sought in the temporary file, then
 * made anew from default headers. An old numbered file is converted instead of shown, which leaves
 * the entries unloaded.
 */
#include "shell/menu/menu_file/menu_group.h"

#include "host/dos/errors.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/old_menu.h"
#include "shell/menu/menu_file/text_file.h"

namespace menu {

MenuGroup menuGroup;

namespace {

bool StartsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

const std::string& LineAt(const std::vector<std::string>& lines, size_t at) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kPastEnd;
  return at < lines.size() ? lines[at] : kPastEnd;
}

}  // namespace

std::string MenuFile() { return JoinDir(shell.startDir, kMenuFile); }
std::string MenuTempFile() { return JoinDir(shell.startDir, kMenuTempFile); }

std::string DisplayTitle(const std::string& title) {
  // Cutting at 17 keeps the width fixed: "Chess" becomes a blank, its 5 letters and 12 blanks, 18
  // in all.
  std::string shown(kGroupNameWidth, ' ');
  shown.replace(0, std::min(title.size(), shown.size()), title, 0, kGroupNameWidth);
  return " " + shown;
}

std::vector<std::string> DefaultMenuLines() {
  std::vector<std::string> lines;
  for (int g = 1; g <= kGroups; ++g) lines.push_back(GroupTag(g) + " GROUP " + GroupLetter(g));
  return lines;
}

bool ParseGroupNames(const std::vector<std::string>& lines, MenuGroup& group) {
  group.groupNames.fill("");
  int found = 0;
  for (const std::string& line : lines) {
    if (found == kGroups) break;
    // Only a file without letter headers so far can be an old numbered one:
    // a title that happens to begin with "[1]" must not convert the file.
    if (found == 0 && StartsWith(line, "[1]")) return true;
    // Headers count only in letter order: with two found, just "[C]" is looked for, and a file
    // lacking it leaves the names from C on empty.
    if (StartsWith(line, GroupTag(found + 1))) {
      group.groupNames[found] = line.substr(3, kGroupNameWidth);
      ++found;
    }
  }
  return false;
}

bool ParseGroupEntries(const std::vector<std::string>& lines, int groupNo, MenuGroup& group) {
  group.entryCount = 0;
  std::string tag = GroupTag(groupNo);
  size_t at = 0;
  while (at < lines.size() && !StartsWith(lines[at], tag)) ++at;
  if (at == lines.size()) return true;
  ++at;
  while (at < lines.size() && group.entryCount < kMaxEntries) {
    const std::string& title = lines[at];
    // Only title lines are tested, so a "[" at the start of an entry's other three lines does not
    // end the group.
    if (StartsWith(title, "[")) break;
    MenuEntry& entry = group.entries[group.entryCount++];
    entry.title = title;
    entry.displayTitle = DisplayTitle(title);
    entry.directory = LineAt(lines, at + 1);
    entry.command = LineAt(lines, at + 2);
    entry.description = LineAt(lines, at + 3);
    at += 4;
  }
  // A blank first title (a stray empty line under the header) counts as an
  // empty group.
  bool empty = group.entryCount == 0 || group.entries[0].title.empty();
  // Slots past entryCount may keep old text, so the count alone says which entries are valid.
  if (empty) group.entryCount = 0;
  return empty;
}

void SortEntries(MenuGroup& group) {
  for (int i = 1; i < group.entryCount; ++i) {
    MenuEntry moving = std::move(group.entries[i]);
    int j = i;
    // The strict comparison stops at an equal title, which keeps equal titles in file order.
    while (j > 0 && group.entries[j - 1].displayTitle > moving.displayTitle) {
      group.entries[j] = std::move(group.entries[j - 1]);
      --j;
    }
    group.entries[j] = std::move(moving);
  }
}

int LoadGroup() {
  menuGroup.entryCount = 0;
  shell.groupEmpty = false;
  std::vector<std::string> lines;
  int error = ReadTextLines(MenuFile(), kMenuLineMax, lines);
  if (error == dos::kErrFileNotFound && RestoreMenuFile()) {
    error = ReadTextLines(MenuFile(), kMenuLineMax, lines);
  }
  if (error != 0) {
    shell.groupEmpty = true;
    shell.groupNo = 1;
    lines = DefaultMenuLines();
    // Only a missing file is made anew; one that cannot be read stays as it is.
    if (error == dos::kErrFileNotFound) WriteFileDurably(MenuFile(), JoinTextLines(lines));
  }
  if (ParseGroupNames(lines, menuGroup)) {
    shell.commandCode = kCmdUtility;
    return ConvertOldMenu();
  }
  // Must come before ParseGroupEntries, which builds its tag from this number.
  if (shell.groupNo < 1 || shell.groupNo > kGroups) shell.groupNo = 1;
  if (ParseGroupEntries(lines, shell.groupNo, menuGroup)) {
    shell.groupEmpty = true;
  } else {
    SortEntries(menuGroup);
  }
  return 0;
}

}  // namespace menu
