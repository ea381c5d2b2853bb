// Running DOS commands and the archivers through the command interpreter
// named by COMSPEC, in the current drive and directory.
#pragma once

#include <string>

namespace menu {

// Runs COMSPEC with "/c " + `command` and waits; its exit code is not read.
// Nothing runs when COMSPEC is missing or cannot be started.
void RunInterpreter(const std::string& command);

}  // namespace menu
