#include "tui/tui.h"

#include "host/machine.h"
#include "host/presenter.h"
#include "host/terminal.h"

namespace tui {

void StartWindows();
void StartInput();

void StartTui() {
  host::Machine();
  host::GuardTerminal();
  DetectVideo();
  StartWindows();
  StartInput();
}

void Flush() { host::Present(); }

}  // namespace tui
