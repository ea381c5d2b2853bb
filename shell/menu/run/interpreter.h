// Running DOS commands and the archivers through the command interpreter
// named by COMSPEC, in the current drive and directory.
#pragma once

#include <string>

namespace menu {

// Runs COMSPEC with "/c " + `command` and waits. The interpreter's exit code
// (that of the last program it ran); -1 when COMSPEC is missing or cannot be
// started, and nothing ran.
int RunInterpreter(const std::string& command);

}  // namespace menu
