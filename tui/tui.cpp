/*
 * Starts the text library in order, the terminal check before the machine is attached and the
 * windows' start state recorded after video detection, and forwards flushes.
 */
#include "tui/tui.h"

#include "host/dos/dirs.h"
#include "host/machine.h"
#include "host/terminal/presenter.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_caps.h"
#include "tui/input.h"

namespace tui {

void StartWindows();
void StartInput();

void StartTui() {
  host::RefuseUnusableTerminal();
  host::Machine();
  DetectVideo();
  StartWindows();
  StartInput();
  SetStartDirectory(dos::CurrentPath().c_str());
}

void Flush() { host::Present(); }

}  // namespace tui
