// Running a menu entry: its directory and program are checked (an archived
// program is unpacked first), the handoff fields are filled and the shell is
// made to end so that the launcher runs the command.
#pragma once

#include <string>

namespace menu {

// Splits a RUNZIP or RUNARJ command into `runKind`, `runName` and the command
// to run; any other command gives `runKind` "0".
void SplitRunCommand();

// Runs the selected entry (or, when `commandCode` is 160, the run the handoff
// fields describe). Sets `leaveLoop` when the command is ready to hand off.
void RunEntry();

// A drive root such as C:\ counts as an existing directory.
bool RunDirExists(const std::string& dir);

}  // namespace menu
