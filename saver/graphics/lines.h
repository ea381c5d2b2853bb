// Pixels, straight lines 1 or 3 pixels wide, and rectangle outlines. A
// 3-pixel line covers one pixel row (or column, for a steep line) on each
// side of its nominal line; its ends are not lengthened.
#pragma once

#include "saver/graphics/canvas.h"

namespace graphics {

void PutPixel(Canvas& c, int x, int y, uint8_t colour);
void Line(Canvas& c, int x1, int y1, int x2, int y2);
void MoveTo(Canvas& c, int x, int y);
// A line from the current position, which then moves to (x, y).
void LineTo(Canvas& c, int x, int y);
void Rectangle(Canvas& c, int x1, int y1, int x2, int y2);

// One point of a curve in the current colour and line width.
void PlotWide(Canvas& c, int x, int y);

}  // namespace graphics
