// DOS executables, told by their contents, run in DOSBox: the drive map
// mounted, the current drive and directories, the boot environment, the
// program and its tail; its exit code becomes ERRORLEVEL and the directories
// it left become the machine's, as for any program.
#pragma once

#include "tools/command/interpreter.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/program/program_search.h"

namespace command {

bool IsDosProgram(const ProgramFile& program);

// Runs it; a message on the command's output when it cannot.
void RunDosProgram(Interpreter& interp, const ProgramFile& program, const ParsedCommand& command,
                   const Streams& streams);

}  // namespace command
