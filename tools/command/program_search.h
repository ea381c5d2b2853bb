// Finding the program file a command names: the current directory, the DOS
// PATH, the system's own program folder, then the host PATH.
#pragma once

#include <string>
#include <string_view>

#include "tools/command/interpreter.h"

namespace command {

struct ProgramFile {
  std::string dosPath;  // empty for a file found by its host path only
  std::string hostPath;
  bool batch = false;          // a .BAT file, run by the interpreter itself
  bool systemProgram = false;  // one of the system's own programs: DOS arguments
};

// The host folder holding this executable.
std::string OwnProgramFolder();

// A name with a drive or folder is looked for there only. A name with an
// extension must be .BAT, .COM or .EXE; without one, NAME.COM, NAME.EXE,
// NAME.BAT and an executable NAME are tried in each folder.
bool FindExternalProgram(const Interpreter& interp, std::string_view name, ProgramFile& found);

}  // namespace command
