/*
 * Draws lines and outline points in the current colour and width.
 */
#include "saver/graphics/lines.h"

#include <cstdlib>

namespace graphics {

void PutPixel(Canvas& c, int x, int y, uint8_t colour) { c.screen.Set(x, y, colour); }

void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  bool steep = dy > dx;
  // The error decides which coordinates step. From (0,0) to (5,2) it starts at 3 and the line
  // passes (1,0), (2,1), (3,1) and (4,2).
  int error = dx - dy;
  for (int x = x1, y = y1;;) {
    c.screen.Set(x, y, c.colour);
    if (c.lineWidth >= 3) {
      // The extra pixels lie across the line's main direction, or they would not widen it.
      if (steep) {
        c.screen.Set(x - 1, y, c.colour);
        c.screen.Set(x + 1, y, c.colour);
      } else {
        c.screen.Set(x, y - 1, c.colour);
        c.screen.Set(x, y + 1, c.colour);
      }
    }
    if (x == x2 && y == y2) break;
    // Taken once, so that both tests see the error from before either step.
    int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x += sx;
    }
    if (twice < dx) {
      error += dx;
      y += sy;
    }
  }
}

void MoveTo(Canvas& c, int x, int y) {
  c.x = x;
  c.y = y;
}

void LineTo(Canvas& c, int x, int y) {
  Line(c, c.x, c.y, x, y);
  MoveTo(c, x, y);
}

void Rectangle(Canvas& c, int x1, int y1, int x2, int y2) {
  Line(c, x1, y1, x2, y1);
  Line(c, x2, y1, x2, y2);
  Line(c, x2, y2, x1, y2);
  Line(c, x1, y2, x1, y1);
}

void PlotWide(Canvas& c, int x, int y) {
  // A curve's direction changes, so a wide point is a 3 x 3 square.
  int reach = c.lineWidth >= 3 ? 1 : 0;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) c.screen.Set(x + dx, y + dy, c.colour);
}

}  // namespace graphics
