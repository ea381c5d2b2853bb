// Changing one group of TAMBRIL.MNU: the file is copied line by line into
// "$$$$.$$$" with the change applied, then put in place of the old file.
#pragma once

#include <string>
#include <vector>

#include "shell/menu/menu_group.h"

namespace menu {

// The lines of the file with one change in group `groupNo`'s section (cmd as
// for RewriteMenu; `header` is the new header line for 71). `found` tells
// whether the entry titled `oldTitle` was met.
std::vector<std::string> RewriteLines(const std::vector<std::string>& lines, int cmd, int groupNo,
                                      const std::string& header, const std::string& oldTitle,
                                      const MenuEntry& newEntry, bool& found);

// cmd 71: the current group's header from `menuGroup.groupNames`; 158: the
// new entry right under the header; 146: the entry titled `oldTitle` replaced
// by the new one; 147: that entry removed, with the counts kept up; any other
// (a move): that entry left out. TAMBRIL.MNU is replaced only when the new
// text was written whole. True when it was replaced.
bool RewriteMenu(int cmd, const std::string& oldTitle, const MenuEntry& newEntry);

}  // namespace menu
