// The library's own 8 x 8 bitmap font: digits, capital letters (small ones
// are shown as capitals), the blank and a few signs.
#pragma once

#include <array>
#include <cstdint>

namespace graphics {

constexpr int kGlyphSize = 8;

// Eight rows, the leftmost pixel in the top bit; all clear for a character
// the font does not have.
std::array<uint8_t, kGlyphSize> Glyph(char ch);

}  // namespace graphics
