#include "shell/menu/run/interpreter.h"

#include <cstdlib>

#include "host/program.h"

namespace menu {

void RunInterpreter(const std::string& command) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec == nullptr || *comspec == '\0') return;
  int exitCode = 0;
  host::RunDosProgram(comspec, {"/c", command}, host::ScreenUse::kSharedScreen, exitCode);
}

}  // namespace menu
