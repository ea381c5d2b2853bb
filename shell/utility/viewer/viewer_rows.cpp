#include "shell/utility/viewer/viewer_rows.h"

#include <algorithm>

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
  size_t i = 0;
  bool dropped = false;
  for (; i < limit; ++i) {
    uint8_t b = data[i];
    if (b == kCr || b == kLf) break;
    dropped |= NotShown(b);
  }
  row.length = i;
  row.dropped = dropped;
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
  size_t last = text.size() - upperNeedle.size();
  for (size_t i = 0; i <= last; ++i) {
    if (Fold(t[i]) != n[0]) continue;
    size_t k = 1;
    while (k < upperNeedle.size() && Fold(t[i + k]) == n[k]) ++k;
    if (k == upperNeedle.size()) return i;
  }
  return std::string_view::npos;
}

}  // namespace utility
