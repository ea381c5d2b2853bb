// The shortest bytes that take a terminal's cursor from where it stands to
// another cell, with the motions the terminal has.
#pragma once

#include <string>

#include "host/terminal/terminal_caps.h"

namespace host {

// A terminal cell, counted from 0; -1 where the column or the row is not
// known (after a write in the terminal's last column, or before a frame).
struct CursorSpot {
  int col = -1, row = -1;
};

// Line feed and reverse index move the cursor only where the scrolling
// region is the whole screen, as the presenter sets it on every repaint.
std::string ShortestMove(const Motions& m, CursorSpot from, int col, int row);

}  // namespace host
