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
// The end of a run: WriteExitSettings, then LeaveShell.
int ExitShell();
// Back in the start directory, writes the settings for the end of the run.
// False when a handoff cannot be written: the user has been told, the
// command is dropped and the shell stays.
bool WriteExitSettings();
// Gives the screen back to the command (or to DOS after a quit); the exit
// code, 0 for a handoff and 1 for a quit.
int LeaveShell();

// Ends the shell on an error it cannot handle, with an exit code above 1.
[[noreturn]] void RunTimeError(int code);

}  // namespace menu
