// A child program of a session: opens a window over its parent's screen,
// waits for a key and closes the window again.
#include "tui/tui.h"

int main() {
  tui::StartTui();
  tui::OpenWindow(20, 8, 60, 16, 15, 2, 7);
  tui::WriteCenteredIn(20, 60, 12, 15, 2, "child window");
  tui::WaitAnyInput();  // no clock line: only the window may change the screen
  tui::CloseWindow();
  tui::Flush();
  return 0;
}
