// The framebuffer on a terminal without pixel graphics: each cell shows two
// picture pixels, the upper half block in the foreground colour over the
// background colour, in the 16 colours. The picture is stretched over the
// whole terminal. Pure: the bytes are returned, not written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "saver/graphics/framebuffer.h"
#include "saver/graphics/screen/change_map.h"
#include "saver/graphics/screen/picture_scale.h"

namespace graphics {

class HalfBlockOutput {
 public:
  HalfBlockOutput(int cols, int rows);
  // The bytes that bring the terminal to the framebuffer: the cells whose
  // colours changed, or every cell when `all` is set.
  std::string Render(const Framebuffer& screen, const ChangeMap& changes, bool all);
  const PictureScale& Scale() const { return scale_; }
  // The two colours a cell shows, upper * 16 + lower; -1 before the first frame.
  int Shown(int col, int row) const { return shown_[row * cols_ + col]; }

 private:
  int cols_, rows_;
  PictureScale scale_;
  std::vector<int> shown_;
};

// SGR parameters of the 16 colours, in the PC's colour order.
int AnsiForeground(uint8_t colour);
int AnsiBackground(uint8_t colour);

}  // namespace graphics
