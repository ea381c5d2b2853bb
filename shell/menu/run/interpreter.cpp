/*
 * Passes a command to the interpreter as the argument after /c, treating an empty COMSPEC like a
 * missing one.
 */
#include "shell/menu/run/interpreter.h"

#include <cstdlib>

#include "host/program.h"

namespace menu {

int RunInterpreter(const std::string& command) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec == nullptr || *comspec == '\0') return -1;
  int exitCode = 0;
  if (host::RunDosProgram(comspec, {"/c", command}, host::ScreenUse::kSharedScreen, exitCode) != 0)
    return -1;
  return exitCode;
}

}  // namespace menu
