// The lines of a file search's result list (TAMBRIL.TMP).
#pragma once

#include <cstdint>
#include <string>

namespace utility {

// The size column: wide enough for a file of a terabyte.
constexpr int kFoundSizeWidth = 13;

// Five blanks, NAME.EXT in 13 columns, the size right-aligned in
// kFoundSizeWidth columns (never cut), four blanks, the date as Jan 05,1996,
// four blanks, the time as 12:30p (12-hour, 0:15a after midnight).
std::string FoundLine(const std::string& name, int64_t size, uint32_t packedTime);

// The heading of a folder's files: the folder without its trailing "\"
// unless it is a drive root such as C:\.
std::string FoundHeading(const std::string& dir);

}  // namespace utility
