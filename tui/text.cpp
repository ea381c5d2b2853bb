/*
 * Aligns, searches, cuts and formats texts, returning a new string or a position and leaving the
 * input as it is. Positions count from 1 outside and are turned into indexes from 0 inside; 0 for
 * "not found" is what ExtractWords relies on when it asks WordPos for the ends of its range.
 */
#include "tui/text.h"

#include <string>

#include "base/text.h"
#include "tui/screen.h"

namespace tui {
namespace {

std::string Cut(std::string s) {
  if (s.size() > kMaxText) s.resize(kMaxText);
  return s;
}

// Limits the width to 0 to 80, so that the unsigned sums in the callers start from a valid size.
size_t Width(int width) {
  if (width < 0) return 0;
  return static_cast<size_t>(width) > kMaxText ? kMaxText : static_cast<size_t>(width);
}

}  // namespace

std::string AlignLeft(std::string_view s, int width, char ch) {
  size_t w = Width(width);
  std::string out(s.substr(0, w));
  out.append(w - out.size(), ch);
  return out;
}

std::string AlignRight(std::string_view s, int width, char ch) {
  size_t w = Width(width);
  // Must come first: w - s.size() is unsigned and would wrap for a longer s.
  if (s.size() > w) return std::string(s.substr(0, w));
  return std::string(w - s.size(), ch) + std::string(s);
}

std::string UpperStr(std::string_view s) { return Cut(base::AsciiUpper(s)); }

int LastPos(char ch, std::string_view s) {
  size_t at = s.rfind(ch);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int WordPos(int start, int n, std::string_view s) {
  if (s.empty() || n <= 0 || start > static_cast<int>(s.size())) return 0;
  size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
  int count = 0;
  for (size_t i = from; i < s.size(); ++i) {
    // A start inside a word counts the rest of it as word 1: from position 3 of "copy file", word
    // 1 is at 3 and word 2 at 6.
    bool begins = s[i] != ' ' && (i == from || s[i - 1] == ' ');
    if (begins && ++count == n) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string ExtractWords(int first, int count, std::string_view s) {
  int begin = WordPos(1, first, s);
  if (begin == 0 || count <= 0) return "";
  int next = WordPos(1, first + count, s);
  // Ends before the next word, or at the end of s without one; the loop then drops the blanks
  // between.
  size_t end = next == 0 ? s.size() : static_cast<size_t>(next - 1);
  while (end > static_cast<size_t>(begin - 1) && s[end - 1] == ' ') --end;
  return Cut(std::string(s.substr(begin - 1, end - (begin - 1))));
}

std::string IntStr(int16_t i) { return std::to_string(i); }

std::string LongStr(int32_t l) { return std::to_string(l); }

std::string StripChar(char mode, char ch, std::string_view s) {
  char m = base::AsciiUpper(mode);
  std::string out(s);
  if (m == 'A') {
    std::erase(out, ch);
    return Cut(out);
  }
  if (m != 'L' && m != 'R' && m != 'B') return Cut(out);
  if (m == 'L' || m == 'B') {
    size_t first = out.find_first_not_of(ch);
    // A text made up only of ch has no other character to find and is erased whole.
    out.erase(0, first == std::string::npos ? out.size() : first);
  }
  if (m == 'R' || m == 'B') {
    while (!out.empty() && out.back() == ch) out.pop_back();
  }
  return Cut(out);
}

std::string OverlayStr(int pos, std::string_view sub, std::string_view s) {
  size_t at = pos < 1 ? 0 : static_cast<size_t>(pos - 1);
  std::string out(s);
  // Extended first so that replace has the full length to work on: "XY" at 5 over "ab" gives "ab
  // XY".
  if (out.size() < at + sub.size()) out.resize(at + sub.size(), ' ');
  out.replace(at, sub.size(), sub);
  return Cut(out);
}

std::string LongStrCommas(int32_t l) {
  std::string text = LongStr(l);
  // The minus sign counts: 123456789 is grouped, -123456789 has 10 characters and is not.
  if (text.size() < 4 || text.size() > 9) return text;
  return base::GroupThousands(l);
}

}  // namespace tui
