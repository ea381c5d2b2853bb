/*
 * Waits for one input and reports it as a key or, when the key code is 0 and the left or right
 * button is set, as a click. For a key, button, col and row stay 0.
 */
#include "calc/entry/screen_input.h"

#include "base/text.h"
#include "tui/input.h"

namespace calc {

ScreenInput ReadScreenInput() {
  ScreenInput in{};
  in.rawKey = tui::WaitKey();
  in.key = static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(in.rawKey)));
  if (in.rawKey == 0 && (tui::input.mouseButton == 1 || tui::input.mouseButton == 2)) {
    in.button = tui::input.mouseButton;
    in.col = tui::input.mouseCol + 1;
    in.row = tui::input.mouseRow + 1;
  }
  return in;
}

}  // namespace calc
