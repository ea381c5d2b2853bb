// Where the screen operations write: the real text buffer, or the cells of
// the active virtual screen.
#pragma once

#include "host/machine.h"

namespace tui {

struct WriteTarget {
  host::Cell* cells;
  int rows;
};

WriteTarget CurrentTarget();
// The cell (col, row) counted from 1 without clipping at the row's end; null
// outside the target.
host::Cell* TargetCell(WriteTarget t, int col, int row);

}  // namespace tui
