// Small text helpers shared by every layer: ASCII case, trimming, digit
// grouping. None of them cuts a text to a length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Letters a to z upper-cased; every other byte (CP437 high bytes included)
// unchanged.
std::string AsciiUpper(std::string_view s);
// Inline: a folder search runs it for every character of every name.
inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Letters A to Z lower-cased; every other byte unchanged.
std::string AsciiLower(std::string_view s);
// The text without leading and trailing blanks, tabs and line ends.
std::string_view TrimBlanks(std::string_view s);
// Digits grouped by three from the right with commas; a leading minus
// stays in front ("-1,234").
std::string GroupThousands(int64_t value);

}  // namespace base
