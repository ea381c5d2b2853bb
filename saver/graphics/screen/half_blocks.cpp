/*
 * Turns each terminal cell into two stacked colour samples and writes escape sequences for the
 * cells whose pair differs from the one remembered in shown_. Render passes over cells by the
 * change map first and by the remembered pair second, and follows the cursor and the pen so that
 * neighbouring cells repeat neither position nor colour. The remembered pairs hold only while the
 * terminal keeps what was sent; after a clear, `all` must be set.
 */
#include "saver/graphics/screen/half_blocks.h"

#include <cstdio>

namespace graphics {
namespace {

// PC colour order (blue 1, red 4) to the terminal's (red 1, blue 4).
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr char kUpperHalf[] = "\xE2\x96\x80";

void Append(std::string& out, const char* format, int a, int b = 0) {
  char text[32];
  int length = std::snprintf(text, sizeof text, format, a, b);
  out.append(text, static_cast<size_t>(length));
}

// The colours set so far within one Render; -1 stands for not yet set, matching the reset that
// opens the output.
struct Pen {
  int fg = -1, bg = -1;
  void Set(std::string& out, int newFg, int newBg) {
    if (newFg == fg && newBg == bg) return;
    if (newFg >= 0 && newFg != fg && newBg != bg) {
      Append(out, "\x1b[%d;%dm", AnsiForeground(static_cast<uint8_t>(newFg)),
             AnsiBackground(static_cast<uint8_t>(newBg)));
    } else if (newBg != bg) {
      Append(out, "\x1b[%dm", AnsiBackground(static_cast<uint8_t>(newBg)));
    } else {
      Append(out, "\x1b[%dm", AnsiForeground(static_cast<uint8_t>(newFg)));
    }
    if (newFg >= 0) fg = newFg;
    bg = newBg;
  }
};

}  // namespace

// Colour 12 gives 90 + kAnsiOrder[4] = 91.
int AnsiForeground(uint8_t colour) {
  return colour < 8 ? 30 + kAnsiOrder[colour] : 90 + kAnsiOrder[colour & 7];
}

int AnsiBackground(uint8_t colour) {
  return colour < 8 ? 40 + kAnsiOrder[colour] : 100 + kAnsiOrder[colour & 7];
}

HalfBlockOutput::HalfBlockOutput(int cols, int rows)
    : cols_(cols),
      rows_(rows),
      scale_(FillPicture(cols, rows * 2)),
      shown_(static_cast<size_t>(cols) * rows, -1) {}

std::string HalfBlockOutput::Render(const Framebuffer& screen, const ChangeMap& changes, bool all) {
  std::string cells;
  Pen pen;
  int cursorCol = -1, cursorRow = -1;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      int fx1, fy1, fx2, fy2;
      if (!scale_.Source(col, row * 2, col, row * 2 + 1, fx1, fy1, fx2, fy2)) continue;
      int& shown = shown_[row * cols_ + col];
      if (!all && shown >= 0 && !changes.Any(fx1, fy1, fx2, fy2)) continue;
      uint8_t upper = scale_.Sample(screen, col, row * 2);
      uint8_t lower = scale_.Sample(screen, col, row * 2 + 1);
      int both = upper * 16 + lower;
      if (!all && both == shown) continue;
      shown = both;
      // Positions count from 1. The first cell sent in a row is placed explicitly, so nothing
      // depends on wrapping after the last column.
      if (cursorRow != row || cursorCol != col) Append(cells, "\x1b[%d;%dH", row + 1, col + 1);
      if (upper == lower) {
        // A space shows no foreground, so the pen's own is passed and costs no bytes.
        pen.Set(cells, pen.fg, lower);
        cells += ' ';
      } else {
        pen.Set(cells, upper, lower);
        cells += kUpperHalf;
      }
      cursorCol = col + 1;
      cursorRow = row;
    }
  }
  if (cells.empty()) return cells;
  return "\x1b[?2026h\x1b[?25l\x1b[0m" + cells + "\x1b[0m\x1b[?2026l";
}

}  // namespace graphics
