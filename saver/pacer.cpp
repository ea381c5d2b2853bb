/*
 * Shows the frame, then sleeps until the tick changes or input comes, which InputWaiting remembers
 * in seen_.
 */
#include "saver/pacer.h"

#include "host/clock.h"
#include "host/keyboard/bios_keyboard.h"
#include "tui/input.h"

namespace saver {

bool Pacer::InputWaiting() {
  if (seen_) return true;
  if (host::KeyWaiting()) return seen_ = true;
  if (tui::input.mousePresent) {
    tui::GetMouse();
    uint8_t buttons = tui::input.mouseButton;
    seen_ = (buttons == 1 && tui::MousePressed(0)) || (buttons == 2 && tui::MousePressed(1));
  }
  return seen_;
}

void Pacer::WaitTick() {
  if (show_) show_();
  // Read after show_, so a slow frame is still followed by a wait for a fresh tick.
  uint32_t mark = host::BiosTicks();
  while (host::BiosTicks() == mark && !InputWaiting()) host::WaitTickOrInput();
}

}  // namespace saver
