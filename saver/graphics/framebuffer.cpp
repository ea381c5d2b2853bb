/*
 * Fills one clipped run of a row.
 */
#include "saver/graphics/framebuffer.h"

#include <algorithm>

namespace graphics {

void Framebuffer::Span(int x1, int x2, int y, uint8_t colour) {
  if (y < 0 || y >= kHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kMaxX);
  // A span wholly beside the screen ends up reversed: 650 to 700 becomes 650 to 639.
  if (x1 > x2) return;
  std::fill(pixels_.begin() + y * kWidth + x1, pixels_.begin() + y * kWidth + x2 + 1,
            static_cast<uint8_t>(colour & kMaxColour));
}

}  // namespace graphics
