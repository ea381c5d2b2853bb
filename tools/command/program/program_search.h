// Finding the program file a command names: the current directory, the DOS
// PATH, the system's own program folder, then the host PATH. The system's
// DOS programs (FIND, MORE, XCOPY, ...) come before host programs of the same
// name: a bare name finds only DOS program files (.COM, .EXE, .BAT) in the
// current directory and the PATH, then ours; a host program of that name is
// still run by its path.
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
  std::string dosCommand;      // one of the system's DOS programs ("FIND"): takes the raw tail
};

// The host folder holding this executable.
std::string OwnProgramFolder();

// A name with a drive or folder is looked for there only. A name with an
// extension must be .BAT, .COM or .EXE; without one, NAME.COM, NAME.EXE,
// NAME.BAT and an executable NAME are tried in each folder.
bool FindExternalProgram(const Interpreter& interp, std::string_view name, ProgramFile& found);

}  // namespace command
