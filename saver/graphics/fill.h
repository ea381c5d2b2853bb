// Filled areas in the current fill style: one of the twelve 8 x 8 patterns,
// set bits in the fill colour, clear bits in the background colour (black).
#pragma once

#include "saver/graphics/canvas.h"

namespace graphics {

void SetFillStyle(Canvas& c, int pattern, uint8_t colour);
// True when the pattern paints (x, y) in the fill colour.
bool PatternBit(int pattern, int x, int y);
// Pixels x1 to x2 of row y in the current fill style.
void FillSpan(Canvas& c, int x1, int x2, int y);
// A filled rectangle without outline, corners included.
void Bar(Canvas& c, int x1, int y1, int x2, int y2);

}  // namespace graphics
