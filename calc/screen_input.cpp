/*
 * Waits for one input and returns it as a key, raw and upper-cased, or as a mouse click.
 */
#include "calc/screen_input.h"

#include "tui/input.h"

namespace calc {

uint8_t UpperKey(uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

ScreenInput ReadScreenInput() {
  ScreenInput in{};
  in.rawKey = tui::WaitKey();
  in.key = UpperKey(in.rawKey);
  // Key 0 with button 1 or 2 counts as a click.
  if (in.rawKey == 0 && (tui::input.mouseButton == 1 || tui::input.mouseButton == 2)) {
    in.button = tui::input.mouseButton;
    in.col = tui::input.mouseCol + 1;
    in.row = tui::input.mouseRow + 1;
  }
  return in;
}

}  // namespace calc
