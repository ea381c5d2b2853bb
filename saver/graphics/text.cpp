/*
 * Draws each character by testing the bits of its glyph rows and filling a square of spans for
 * each set bit, at the size kept in the canvas.
 */
#include "saver/graphics/text.h"

#include <algorithm>

#include "saver/graphics/font.h"

namespace graphics {

void SetTextSize(Canvas& c, int size) { c.textSize = std::clamp(size, 1, 10); }

void OutTextXY(Canvas& c, int x, int y, std::string_view text) {
  int size = c.textSize;
  for (size_t i = 0; i < text.size(); ++i) {
    std::array<uint8_t, kGlyphSize> rows = Glyph(text[i]);
    int cellX = x + static_cast<int>(i) * kGlyphSize * size;
    for (int row = 0; row < kGlyphSize; ++row)
      for (int col = 0; col < kGlyphSize; ++col) {
        // Bit 7 is the leftmost pixel; clear bits draw nothing and leave the background.
        if (!((rows[row] >> (7 - col)) & 1)) continue;
        for (int dy = 0; dy < size; ++dy)
          c.screen.Span(cellX + col * size, cellX + col * size + size - 1, y + row * size + dy,
                        c.colour);
      }
  }
}

int TextWidth(const Canvas& c, std::string_view text) {
  return static_cast<int>(text.size()) * kGlyphSize * c.textSize;
}

}  // namespace graphics
