/*
 * Blanks the picture; colour, line width, fill style and text size stay.
 */
#include "saver/graphics/canvas.h"

namespace graphics {

void ClearDevice(Canvas& c) {
  c.screen.Clear();
  c.x = c.y = 0;
}

}  // namespace graphics
