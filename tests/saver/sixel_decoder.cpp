/*
 * Plays terminal output onto an array of pixels that persists between calls, so partial updates
 * build on earlier images. Play follows cursor positions and hands each image to Image, which
 * draws from the cursor's cell and returns the index where Play goes on. A position must therefore
 * come before the image it places.
 */
#include "tests/saver/sixel_decoder.h"

#include <cstdlib>

#include "saver/graphics/palette.h"

namespace saver_test {
namespace {

int ReadNumber(std::string_view b, size_t& i) {
  int n = 0;
  while (i < b.size() && b[i] >= '0' && b[i] <= '9') n = n * 10 + (b[i++] - '0');
  return n;
}

uint8_t NearestColour(int r, int g, int b) {  // percentages
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const graphics::Rgb& c = graphics::kPalette[i];
    // Integer division rounds down: a component of 170 gives 66, so an image that says 67 is
    // matched by least distance, not equality.
    int dr = c.r * 100 / 255 - r, dg = c.g * 100 / 255 - g, db = c.b * 100 / 255 - b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

SixelTerminal::SixelTerminal(int cols, int rows, int cellWidth, int cellHeight)
    : cols_(cols),
      rows_(rows),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      width_(cols * cellWidth),
      height_(rows * cellHeight),
      pixels_(static_cast<size_t>(width_) * height_, 255) {}

void SixelTerminal::Play(std::string_view b) {
  for (size_t i = 0; i < b.size();) {
    if (b[i] != '\x1b' || i + 1 >= b.size()) {
      ++i;
      continue;
    }
    if (b[i + 1] == 'P') {
      i = Image(b, i + 2);
      continue;
    }
    if (b[i + 1] != '[') {
      i += 2;
      continue;
    }
    size_t j = i + 2;
    std::vector<int> params;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';' || b[j] == '?')) {
      if (b[j] >= '0' && b[j] <= '9') {
        // ReadNumber moves j past the digits. A parameter left out is not stored, so a position
        // without both numbers leaves the cursor alone.
        params.push_back(ReadNumber(b, j));
      } else {
        ++j;
      }
    }
    if (j < b.size() && b[j] == 'H' && params.size() == 2) {
      // Positions count from 1: with cells of 9 x 18, row 4 and column 5 put the next image at x
      // 36, y 54.
      cursorRow_ = params[0] - 1;
      cursorCol_ = params[1] - 1;
    }
    i = j + 1;
  }
}

size_t SixelTerminal::Image(std::string_view b, size_t i) {
  while (i < b.size() && b[i] != 'q') ++i;  // the parameters
  ++i;
  ++images_;
  uint8_t registers[256] = {};
  int colour = 0, x = 0, band = 0;
  int originX = cursorCol_ * cellWidth_, originY = cursorRow_ * cellHeight_;
  auto plot = [&](int bits, int count) {
    for (int n = 0; n < count; ++n, ++x)
      for (int r = 0; r < 6; ++r) {
        // Bit 0 is the top row of the band: 'B' is 66 - 63 = 3, the upper two pixels. A clear bit
        // keeps what is there, which lets several colours share a band.
        if (!((bits >> r) & 1)) continue;
        int px = originX + x, py = originY + band * 6 + r;
        if (px < width_ && py < height_)
          pixels_[static_cast<size_t>(py) * width_ + px] = registers[colour];
      }
  };
  while (i < b.size()) {
    char ch = b[i];
    if (ch == '\x1b') return i + 2;  // the string terminator
    if (ch == '"') {                 // raster attributes
      ++i;
      for (int k = 0; k < 4 && i < b.size(); ++k) {
        // The numbers are read only to get past them; the image's extent follows from its data.
        ReadNumber(b, i);
        if (i < b.size() && b[i] == ';') ++i;
      }
    } else if (ch == '#') {
      ++i;
      int number = ReadNumber(b, i) & 255;
      if (i < b.size() && b[i] == ';') {  // a definition, which selects nothing (as in xterm)
        // value[0] is the colour space, which is not checked; the other three are taken as RGB
        // percentages. "#1;2;0;0;67" fills in 2, 0, 0, 67.
        int value[4] = {};
        for (int k = 0; k < 4 && i < b.size() && b[i] == ';'; ++k) {
          ++i;
          value[k] = ReadNumber(b, i);
        }
        registers[number] = NearestColour(value[1], value[2], value[3]);
      } else {
        colour = number;
      }
    } else if (ch == '!') {
      ++i;
      int count = ReadNumber(b, i);
      plot(b[i] - 63, count);
      ++i;
    } else if (ch == '$') {
      // Back to the left edge in the same band, for the next colour to be drawn over it; '-' also
      // moves six pixels down.
      x = 0;
      ++i;
    } else if (ch == '-') {
      x = 0;
      ++band;
      ++i;
    } else if (ch >= 63 && ch <= 126) {
      plot(ch - 63, 1);
      ++i;
    } else {
      ++i;
    }
  }
  return i;
}

}  // namespace saver_test
