// The drawing state of the graphics library around its framebuffer: the
// colour, line width, fill style, current position and text size that the
// drawing operations take, as the saver sets them one by one.
#pragma once

#include <cstdint>

#include "saver/graphics/framebuffer.h"

namespace graphics {

// The twelve predefined fill patterns.
enum FillPattern : uint8_t {
  kEmptyFill = 0,  // the background colour, black
  kSolidFill,
  kLineFill,
  kLightSlashFill,
  kSlashFill,
  kBackslashFill,
  kLightBackslashFill,
  kHatchFill,
  kCrossHatchFill,
  kInterleaveFill,
  kWideDotFill,
  kCloseDotFill,
};
constexpr int kFillPatterns = 12;

// Where the last arc began and ended.
struct ArcEnds {
  int x = 0, y = 0;
  int startX = 0, startY = 0;
  int endX = 0, endY = 0;
};

struct Canvas {
  Framebuffer screen;
  uint8_t colour = kMaxColour;
  int lineWidth = 1;  // 1 or 3 pixels
  uint8_t fillPattern = kSolidFill;
  uint8_t fillColour = kMaxColour;
  int x = 0, y = 0;  // the current position of MoveTo and LineTo
  int textSize = 1;  // magnification of the 8 x 8 font
  ArcEnds lastArc;
};

// Clears the screen to black and puts the current position at the origin.
void ClearDevice(Canvas& c);

}  // namespace graphics
