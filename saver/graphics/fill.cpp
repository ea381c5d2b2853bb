/*
 * Paints areas as horizontal spans in the canvas's fill style. Bar splits a rectangle into rows,
 * and FillSpan sends plain colours to the framebuffer in one go and other patterns pixel by pixel.
 */
#include "saver/graphics/fill.h"

#include <algorithm>

namespace graphics {
namespace {

// Row by row, the leftmost pixel in the top bit.
constexpr uint8_t kPatterns[kFillPatterns][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

}  // namespace

void SetFillStyle(Canvas& c, int pattern, uint8_t colour) {
  // The clamp keeps the pattern a valid row of kPatterns, which PatternBit indexes without a
  // check.
  c.fillPattern = static_cast<uint8_t>(std::clamp(pattern, 0, kFillPatterns - 1));
  c.fillColour = colour & kMaxColour;
}

bool PatternBit(int pattern, int x, int y) {
  // The pattern is tied to screen coordinates, not to the shape, so neighbouring fills join
  // without a seam. For x = 10 the column is 2 and the shift 5.
  return (kPatterns[pattern][y & 7] >> (7 - (x & 7))) & 1;
}

void FillSpan(Canvas& c, int x1, int x2, int y) {
  if (x1 > x2) std::swap(x1, x2);
  if (c.fillPattern == kSolidFill) {
    c.screen.Span(x1, x2, y, c.fillColour);
    return;
  }
  // The empty pattern paints black and ignores the fill colour.
  if (c.fillPattern == kEmptyFill) {
    c.screen.Span(x1, x2, y, 0);
    return;
  }
  for (int x = std::max(x1, 0); x <= std::min(x2, kMaxX); ++x)
    c.screen.Set(x, y, PatternBit(c.fillPattern, x, y) ? c.fillColour : 0);
}

void Bar(Canvas& c, int x1, int y1, int x2, int y2) {
  // Only the rows are put in order here, since FillSpan does it for the columns.
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, kMaxY); ++y) FillSpan(c, x1, x2, y);
}

}  // namespace graphics
