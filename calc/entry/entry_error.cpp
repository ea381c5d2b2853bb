/*
 * Replaces a value field with a blinking message, blocks until there is an input, then puts the
 * rejected entry back in red.
 */
#include "calc/entry/entry_error.h"

#include "base/colours.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

// Bright white with the blink bit.
constexpr uint8_t kBlinkingWhite = base::kWhite | 0x80;

}  // namespace

void ShowEntryError(bool illegal, int col, int row, const std::string& entry) {
  tui::Beep(1, 2000, 50);
  tui::CursorOff();
  tui::ClearArea(col, row, col + 21, row, base::kBlack, base::kLightGrey);
  tui::WriteAt(col, row, kBlinkingWhite, base::kBlack,
               illegal ? " ILLEGAL NUMBER " : "  OUT OF RANGE  ");
  tui::WaitAnyInput();
  // The message is 16 characters wide, so a shorter entry written over it would leave part of it
  // showing.
  tui::ClearArea(col, row, col + 21, row, base::kBlack, base::kLightGrey);
  tui::WriteAt(col, row, base::kRed, base::kLightGrey, entry);
  tui::PlaceCursor(col, row);
  tui::CursorOn();
}

}  // namespace calc
