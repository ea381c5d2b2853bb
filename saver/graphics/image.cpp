/*
 * Copies rectangles between the screen and an Image, relying on the framebuffer to guard its
 * edges.
 */
#include "saver/graphics/image.h"

#include <algorithm>
#include <cstdlib>

namespace graphics {

size_t ImageSize(int x1, int y1, int x2, int y2) {
  size_t width = static_cast<size_t>(std::abs(x2 - x1)) + 1;
  size_t height = static_cast<size_t>(std::abs(y2 - y1)) + 1;
  // Two ints for the size, then one byte a pixel.
  return 2 * sizeof(int) + width * height;
}

Image GetImage(const Canvas& c, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Image image;
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  size_t i = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) image.pixels[i++] = c.screen.Get(x, y);
  return image;
}

void PutImage(Canvas& c, int x, int y, const Image& image, PutMode mode) {
  size_t i = 0;
  // The index i advances for pixels off the screen too, so the rest stay in place.
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col, ++i) {
      uint8_t pixel = image.pixels[i];
      // Putting the same image twice at one place restores what was there.
      if (mode == PutMode::kXor) pixel ^= c.screen.Get(x + col, y + row);
      c.screen.Set(x + col, y + row, pixel);
    }
}

}  // namespace graphics
