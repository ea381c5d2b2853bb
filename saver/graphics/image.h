// Rectangles of pixels taken from the screen and put back, copied or
// combined with what is there by exclusive-or. Parts outside the screen
// are taken as black and are not put back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "saver/graphics/canvas.h"

namespace graphics {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row after row
};

enum class PutMode { kCopy, kXor };

// Bytes an image of the rectangle takes: its size and its pixels.
size_t ImageSize(int x1, int y1, int x2, int y2);
Image GetImage(const Canvas& c, int x1, int y1, int x2, int y2);
// Puts the image with its upper left corner at (x, y).
void PutImage(Canvas& c, int x, int y, const Image& image, PutMode mode);

}  // namespace graphics
