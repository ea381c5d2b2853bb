// One input cycle of a conversion screen: choosing a row, then typing.
#pragma once

#include "calc/tables/table_screen.h"

namespace calc {

enum class CycleEnd {
  kLeave,     // Esc: the window is closed
  kShow,      // the rows are to be shown again
  kRejected,  // a rejected entry: the rows stay as they are
};

// Factor tables and formula categories. afterEnter tells ShowTable that the
// cycle ended with an accepted Enter.
CycleEnd TableInput(TableScreen& t, bool& afterEnter);

// Moves the selection by a navigation key; true when the key was one.
bool MoveSelection(TableScreen& t, uint8_t key, int rows);

// Writes every row of a factor table or formula category.
void ShowTable(TableScreen& t, bool afterEnter);

}  // namespace calc
