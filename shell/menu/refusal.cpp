/*
 * Shows a message and blocks in WaitKey, so a caller goes on only after the window has closed.
 */
#include "shell/menu/refusal.h"

#include "tui/tui.h"

namespace menu {

void ShowRefusal(const std::string& text, int x1, int x2, uint8_t colour) {
  tui::OpenWindow(x1, 11, x2, 13, base::kWhite, base::kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(12, colour, base::kRed, text);
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace menu
