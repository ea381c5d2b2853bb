/*
 * Shows a blinking rejection message in a value field, waits for an input, then restores the entry
 * in red.
 */
#include "calc/entry_error.h"

#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {

void ShowEntryError(bool illegal, int col, int row, const std::string& entry) {
  tui::Beep(1, 2000, 50);
  tui::CursorOff();
  tui::ClearArea(col, row, col + 21, row, 0, 7);
  // Foreground 143: bright white with the blink bit, on black.
  tui::WriteAt(col, row, 143, 0, illegal ? " ILLEGAL NUMBER " : "  OUT OF RANGE  ");
  tui::WaitAnyInput();
  // Clearing again removes the 16-character message, which a shorter entry would not cover.
  tui::ClearArea(col, row, col + 21, row, 0, 7);
  tui::WriteAt(col, row, 4, 7, entry);
  tui::PlaceCursor(col, row);
  tui::CursorOn();
}

}  // namespace calc
