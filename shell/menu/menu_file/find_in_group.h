// Looking through one group section of TAMBRIL.MNU for a title, and whether
// the group has room for one more entry.
#pragma once

#include <string>
#include <vector>

namespace menu {

enum class GroupSearch { kAbsent, kExists, kFull };

GroupSearch SearchGroupLines(const std::vector<std::string>& lines, const std::string& tag,
                             const std::string& title);
// The same on the file in the current directory (absent when it cannot be read).
GroupSearch FindInGroup(const std::string& tag, const std::string& title);

}  // namespace menu
