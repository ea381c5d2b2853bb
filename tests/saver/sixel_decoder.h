// A terminal's view of the saver's sixel output, for the tests: cursor
// positioning and sixel images are played onto a picture of the terminal's
// pixels, each colour register mapped back to the nearest palette colour.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace saver_test {

class SixelTerminal {
 public:
  SixelTerminal(int cols, int rows, int cellWidth, int cellHeight);
  void Play(std::string_view bytes);
  // The pixel's colour, or 255 where no image has drawn.
  uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Images() const { return images_; }

 private:
  size_t Image(std::string_view bytes, size_t at);
  int cols_, rows_, cellWidth_, cellHeight_, width_, height_;
  int cursorCol_ = 0, cursorRow_ = 0;
  int images_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace saver_test
