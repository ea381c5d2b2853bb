// The framebuffer on a terminal that draws sixel graphics: the picture is
// scaled to the terminal's pixels, kept at its 4:3 shape and off the last
// row (an image there would scroll the screen), and each frame sends, as
// images placed at their cells, only the cells whose pixels changed. Pure:
// the bytes are returned, not written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "saver/graphics/framebuffer.h"
#include "saver/graphics/screen/change_map.h"
#include "saver/graphics/screen/picture_scale.h"

namespace graphics {

// One sixel image of width x height indexed pixels (row after row, colours
// 0 to 15 of the standard palette), every pixel drawn.
std::string EncodeSixel(const uint8_t* pixels, int stride, int width, int height);

class SixelOutput {
 public:
  SixelOutput(int cols, int rows, int cellWidth, int cellHeight);
  std::string Render(const Framebuffer& screen, const ChangeMap& changes, bool all);
  const PictureScale& Scale() const { return scale_; }
  // The output pixels as last sent (the picture area, row after row).
  const std::vector<uint8_t>& Shown() const { return shown_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Rect {
    int col1, row1, col2, row2;  // cells
  };
  bool UpdateCell(const Framebuffer& screen, const ChangeMap& changes, bool all, int col, int row);
  std::vector<Rect> DirtyRects(const std::vector<unsigned char>& dirty) const;
  std::string Image(const Rect& rect);

  int cols_, rows_, cellWidth_, cellHeight_;
  int width_, height_;  // the picture area in pixels
  PictureScale scale_;
  std::vector<uint8_t> shown_;
  bool sentOnce_ = false;
};

}  // namespace graphics
