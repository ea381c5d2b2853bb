// The Text UI library as a whole: its start-up and end.
#pragma once

#include "tui/clock.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace tui {

// Starts the library: attaches the machine, sets up the terminal (unless
// headless), detects the video adapter, remembers the start mode and cursor,
// and the mouse. Call once at program start.
void StartTui();

// Shows the text buffer on the terminal now (the input waits do it too).
void Flush();

}  // namespace tui
