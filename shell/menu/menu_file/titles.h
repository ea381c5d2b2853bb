// Entry titles: a group never holds two entries whose stored titles differ
// only in case, so that every entry can be found again by its title.
#pragma once

#include <string_view>

namespace menu {

// The stored forms, trimmed of blanks, equal without regard to case.
bool SameTitle(std::string_view a, std::string_view b);

}  // namespace menu
