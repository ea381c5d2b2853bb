#include "shell/menu/refusal.h"

#include "tui/tui.h"

namespace menu {

void ShowRefusal(const std::string& text, int x1, int x2) {
  tui::OpenWindow(x1, 11, x2, 13, 15, 4, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(12, 15, 4, text);
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace menu
