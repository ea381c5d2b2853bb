// How the 640 x 480 framebuffer maps onto the pixels of an output (terminal
// pixels for sixel, half cells for half blocks): the picture fills a box of
// the output, black around it. Where several framebuffer pixels fall on one
// output pixel, the most frequent colour other than black wins, so that
// dots and thin lines on the black field stay visible; black only where the
// framebuffer is black throughout.
#pragma once

#include <cstdint>
#include <vector>

#include "saver/graphics/framebuffer.h"

namespace graphics {

struct PictureBox {
  int outputWidth = 0, outputHeight = 0;    // the whole output
  int x = 0, y = 0, width = 0, height = 0;  // the picture within it
};

// The box of a picture kept at the framebuffer's 4:3 shape, as large as the
// output allows and centred in it.
PictureBox FitPicture(int outputWidth, int outputHeight);
// The picture stretched over the whole output.
PictureBox FillPicture(int outputWidth, int outputHeight);

class PictureScale {
 public:
  explicit PictureScale(const PictureBox& box);
  const PictureBox& Box() const { return box_; }
  // The colour of output pixel (x, y).
  uint8_t Sample(const Framebuffer& screen, int x, int y) const;
  // Output pixels x1 to x2 of row y into out[0] onward.
  void SampleRow(const Framebuffer& screen, int y, int x1, int x2, uint8_t* out) const;
  // The framebuffer pixels behind output columns x1 to x2, rows y1 to y2;
  // false when none (the rectangle lies outside the picture).
  bool Source(int x1, int y1, int x2, int y2, int& fx1, int& fy1, int& fx2, int& fy2) const;

 private:
  PictureBox box_;
  // For each output column (row): the first and one past the last
  // framebuffer column (row) behind it; both 0 outside the picture.
  std::vector<int> fromX_, toX_, fromY_, toY_;
};

}  // namespace graphics
