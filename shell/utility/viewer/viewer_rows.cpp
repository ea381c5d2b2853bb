/*
 * Cuts raw bytes into rows of the screen and searches text, without touching a file or keeping
 * state. SplitRow measures a row and tells where the next one starts; ShownRow turns that measure
 * into text and must get the same data pointer, since RowSplit holds only offsets and counts.
 */
#include "shell/utility/viewer/viewer_rows.h"

#include <algorithm>
#include <cstring>

namespace utility {
namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

bool NotShown(uint8_t b) { return b >= 1 && b <= 11; }

uint8_t Fold(uint8_t b) { return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b; }

}  // namespace

RowSplit SplitRow(const uint8_t* data, size_t available) {
  RowSplit row;
  size_t limit = std::min(available, kRowBytes);
  // The first line end of the row: memchr is far faster than a loop.
  const void* lf = std::memchr(data, kLf, limit);
  size_t i = lf ? static_cast<size_t>(static_cast<const uint8_t*>(lf) - data) : limit;
  // Only the bytes before the LF are looked at, so a CR found here is the earlier line end.
  const void* cr = std::memchr(data, kCr, i);
  if (cr) i = static_cast<size_t>(static_cast<const uint8_t*>(cr) - data);
  row.length = i;
  // Without branches, so that the compiler does it 32 bytes at a time.
  unsigned dropped = 0;
  // A byte of 0 wraps to 255 here and so counts as shown; just 1 to 11 come out below 11.
  for (size_t k = 0; k < i; ++k) dropped |= static_cast<uint8_t>(data[k] - 1) < 11;
  row.dropped = dropped != 0;
  // 80 bytes followed by CR LF give length 80 and next 82; without the step over both, the line
  // end would make an empty row.
  if (i < available && data[i] == kCr) {
    ++i;
    if (i < available && data[i] == kLf) ++i;
  } else if (i < available && data[i] == kLf) {
    ++i;
  }
  row.next = i;
  return row;
}

std::string ShownRow(const uint8_t* data, const RowSplit& row) {
  std::string text;
  text.reserve(row.length);
  for (size_t i = 0; i < row.length; ++i) {
    if (!row.dropped || !NotShown(data[i])) text += static_cast<char>(data[i]);
  }
  return text;
}

size_t FindWithoutCase(std::string_view text, std::string_view upperNeedle) {
  if (upperNeedle.empty() || upperNeedle.size() > text.size()) return std::string_view::npos;
  const auto* t = reinterpret_cast<const uint8_t*>(text.data());
  const auto* n = reinterpret_cast<const uint8_t*>(upperNeedle.data());
  uint8_t upper = n[0];
  uint8_t lower = upper >= 'A' && upper <= 'Z' ? static_cast<uint8_t>(upper + 32) : upper;
  // The last start at which the whole needle fits, which keeps t[i + k] inside the text.
  size_t last = text.size() - upperNeedle.size();
  size_t i = 0;
  while (i <= last) {
    // The next place the first letter stands, in either case.
    const void* a = std::memchr(t + i, upper, last - i + 1);
    const void* b = lower == upper ? nullptr : std::memchr(t + i, lower, last - i + 1);
    const uint8_t* at = static_cast<const uint8_t*>(a && b ? std::min(a, b) : a ? a : b);
    if (at == nullptr) break;
    i = static_cast<size_t>(at - t);
    size_t k = 1;
    while (k < upperNeedle.size() && Fold(t[i + k]) == n[k]) ++k;
    if (k == upperNeedle.size()) return i;
    ++i;
  }
  return std::string_view::npos;
}

}  // namespace utility
