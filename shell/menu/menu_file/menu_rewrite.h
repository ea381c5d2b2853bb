// Changing TAMBRIL.MNU: the file is copied line by line into "$$$$.$$$" with
// the changes applied, then put in place of the old file. Every change of one
// editing command goes into one replacement, so that the file on disk is
// always the old menu or the new one.
#pragma once

#include <string>
#include <vector>

#include "shell/menu/menu_file/menu_group.h"

namespace menu {

// One change in group `groupNo`'s section. cmd 71: the header becomes
// `header`; 158: `newEntry` right under the header; 146: the entry titled
// `oldTitle` replaced by `newEntry`; 147 and any other (a move out): that
// entry left out.
struct MenuChange {
  int cmd = 0;
  int groupNo = 1;
  std::string header;
  std::string oldTitle;
  MenuEntry newEntry;
};

// The lines of the file with one change in group `groupNo`'s section (cmd as
// for MenuChange). `found` tells whether the entry titled `oldTitle` was met.
std::vector<std::string> RewriteLines(const std::vector<std::string>& lines, int cmd, int groupNo,
                                      const std::string& header, const std::string& oldTitle,
                                      const MenuEntry& newEntry, bool& found);

enum class RewriteResult {
  kDone,
  kEntryMissing,  // an entry to change or leave out is not in its group: nothing written
  kNotWritten,    // the new file could not be written whole: the old one stays
};

// Applies the changes in order and replaces the file once.
RewriteResult RewriteMenuChanges(const std::vector<MenuChange>& changes);

// One change in the current group (`shell.groupNo`); 71 takes the header from
// `menuGroup.groupNames`; after a 147 that found its entry the counts are kept
// up (`entryCount`, `entryNo`, `groupEmpty`).
RewriteResult RewriteMenu(int cmd, const std::string& oldTitle, const MenuEntry& newEntry);

// The change RewriteMenu makes for cmd in the current group.
MenuChange CurrentGroupChange(int cmd, const std::string& oldTitle, const MenuEntry& newEntry);
// Removing the entry from the in-memory counts, as a 147 does.
void CountRemoval();

}  // namespace menu
