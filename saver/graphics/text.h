// Text in the 8 x 8 font, magnified: each font pixel becomes a square of
// size x size pixels, each character a cell of 8 x size pixels.
#pragma once

#include <string_view>

#include "saver/graphics/canvas.h"

namespace graphics {

void SetTextSize(Canvas& c, int size);
// Draws the text in the current colour with its upper left corner at (x, y).
void OutTextXY(Canvas& c, int x, int y, std::string_view text);
int TextWidth(const Canvas& c, std::string_view text);

}  // namespace graphics
