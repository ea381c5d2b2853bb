// TAMBRILM's run: start-up, the main loop that asks the main menu for a
// command and carries it out, and the exit that hands a command to the
// launcher or quits.
#pragma once

#include <cstdint>

namespace menu {

// The whole run; returns the exit code (0 handoff, 1 quit).
int RunShell();

void StartShell();
// Carries out `commandCode` (or the run or group change the menu chose).
void Dispatch();
// Writes the settings and leaves the screen to the command; the exit code.
int ExitShell();

// Ends the shell on an error it cannot handle, with an exit code above 1.
[[noreturn]] void RunTimeError(int code);

}  // namespace menu
