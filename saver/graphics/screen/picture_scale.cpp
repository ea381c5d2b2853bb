/*
 * Works out once, for every output column and row, which framebuffer pixels lie behind it, and
 * answers colour and rectangle lookups from those tables. FitPicture or FillPicture gives the box,
 * the constructor fills the tables from it, and the lookups only read them. The tables hold
 * half-open ranges, while Source hands back inclusive ends.
 */
#include "saver/graphics/screen/picture_scale.h"

#include <algorithm>

namespace graphics {
namespace {

void Ranges(int outputSize, int start, int size, int sourceSize, std::vector<int>& from,
            std::vector<int>& to) {
  from.assign(static_cast<size_t>(std::max(outputSize, 0)), 0);
  to.assign(from.size(), 0);
  for (int i = 0; i < size; ++i) {
    int out = start + i;
    if (out < 0 || out >= outputSize) continue;
    // With a picture 400 wide, column 1 runs from 640 / 400 = 1 up to 1280 / 400 = 3, so pixels 1
    // and 2.
    int first = static_cast<int>(static_cast<long>(i) * sourceSize / size);
    int last = static_cast<int>(static_cast<long>(i + 1) * sourceSize / size);
    from[out] = first;
    // An enlarged picture can make first and last equal; the range must still hold one pixel.
    to[out] = std::max(last, first + 1);
  }
}

}  // namespace

PictureBox FitPicture(int outputWidth, int outputHeight) {
  PictureBox box{outputWidth, outputHeight, 0, 0, outputWidth, outputHeight};
  // An output of 1000 x 600 is too wide: the width becomes 800 and x becomes 100.
  if (static_cast<long>(outputWidth) * kHeight > static_cast<long>(outputHeight) * kWidth) {
    box.width = static_cast<int>(static_cast<long>(outputHeight) * kWidth / kHeight);
  } else {
    box.height = static_cast<int>(static_cast<long>(outputWidth) * kHeight / kWidth);
  }
  box.x = (outputWidth - box.width) / 2;
  box.y = (outputHeight - box.height) / 2;
  return box;
}

PictureBox FillPicture(int outputWidth, int outputHeight) {
  return {outputWidth, outputHeight, 0, 0, outputWidth, outputHeight};
}

PictureScale::PictureScale(const PictureBox& box) : box_(box) {
  Ranges(box.outputWidth, box.x, box.width, kWidth, fromX_, toX_);
  Ranges(box.outputHeight, box.y, box.height, kHeight, fromY_, toY_);
}

uint8_t PictureScale::Sample(const Framebuffer& screen, int x, int y) const {
  if (x < 0 || y < 0 || x >= box_.outputWidth || y >= box_.outputHeight) return 0;
  int x1 = fromX_[x], x2 = toX_[x], y1 = fromY_[y], y2 = toY_[y];
  if (x1 + 1 == x2 && y1 + 1 == y2) return screen.Get(x1, y1);
  // Outside the picture a range is empty, so nothing is counted and the result is black.
  int counts[kMaxColour + 1] = {};
  for (int fy = y1; fy < y2; ++fy) {
    const uint8_t* row = screen.Row(fy);
    for (int fx = x1; fx < x2; ++fx) ++counts[row[fx]];
  }
  int best = 0;
  // The second test lets one coloured pixel beat any number of black ones; ties go to the lower
  // colour number.
  for (int colour = 1; colour <= kMaxColour; ++colour)
    if (counts[colour] > counts[best] || (best == 0 && counts[colour] > 0)) best = colour;
  return static_cast<uint8_t>(best);
}

void PictureScale::SampleRow(const Framebuffer& screen, int y, int x1, int x2, uint8_t* out) const {
  // Where one framebuffer pixel lies behind an output pixel it is read straight from the row; the
  // others go through Sample.
  bool singleRow = y >= 0 && y < box_.outputHeight && toY_[y] == fromY_[y] + 1;
  const uint8_t* row = singleRow ? screen.Row(fromY_[y]) : nullptr;
  for (int x = x1; x <= x2; ++x) {
    bool single = row && x >= 0 && x < box_.outputWidth && toX_[x] == fromX_[x] + 1;
    *out++ = single ? row[fromX_[x]] : Sample(screen, x, y);
  }
}

bool PictureScale::Source(int x1, int y1, int x2, int y2, int& fx1, int& fy1, int& fx2,
                          int& fy2) const {
  // Clipped to the picture first, because the table entries outside it are 0 and would pass for
  // real positions.
  x1 = std::max(x1, box_.x);
  y1 = std::max(y1, box_.y);
  x2 = std::min(x2, std::min(box_.x + box_.width, box_.outputWidth) - 1);
  y2 = std::min(y2, std::min(box_.y + box_.height, box_.outputHeight) - 1);
  if (x1 > x2 || y1 > y2) return false;
  fx1 = fromX_[x1];
  fy1 = fromY_[y1];
  fx2 = toX_[x2] - 1;
  fy2 = toY_[y2] - 1;
  return true;
}

}  // namespace graphics
