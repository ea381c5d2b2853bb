// How the viewer cuts a file into rows of the screen. A row holds at most 80
// bytes of the file; a line ends at CR LF, at a lone LF (the host's text
// files) or at a lone CR. A longer line goes on in the next row, and a line
// end right after 80 bytes ends that row (no empty row follows). The bytes 1
// to 11 other than the line ends (tab among them) count in the 80 but are
// not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace utility {

constexpr size_t kRowBytes = 80;
// The most bytes a row and its line end take: whoever splits a row hands
// SplitRow at least this many bytes unless the file ends sooner.
constexpr size_t kRowSpan = kRowBytes + 2;

struct RowSplit {
  size_t length = 0;     // bytes of the row, its line end not counted
  size_t next = 0;       // offset of the next row
  bool dropped = false;  // the row holds bytes that are not shown
};

RowSplit SplitRow(const uint8_t* data, size_t available);

// The row as shown: its bytes without the ones that are not shown.
std::string ShownRow(const uint8_t* data, const RowSplit& row);

// Position of upperNeedle (upper case, not empty) in text, letters a to z
// compared without case; npos when it is not there.
size_t FindWithoutCase(std::string_view text, std::string_view upperNeedle);

}  // namespace utility
