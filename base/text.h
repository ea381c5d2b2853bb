// Small text helpers shared by every layer: ASCII case, trimming, digit
// grouping, DOS path joining and DOS text lines. Only SplitDosLines cuts a
// text to a length, and only when asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// `dir` and `name` with one backslash between them; none is added after a
// directory that ends in one, such as the drive root C:\, or an empty one.
std::string JoinDosPath(std::string_view dir, std::string_view name);

// The fields of `text` between `separator`s, empty ones included ("a::b"
// gives "a", "", "b"; "" gives one empty field).
std::vector<std::string> SplitFields(std::string_view text, char separator);
// The words of `text` between blanks and tabs, empty ones left out.
std::vector<std::string> SplitWords(std::string_view text);

// The lines of a DOS text: CR LF or a lone LF ends a line, Ctrl-Z ends the
// text, a last line without a line end still counts; each line is cut to
// `maxLen` characters.
std::vector<std::string> SplitDosLines(std::string_view text, size_t maxLen);

}  // namespace base
