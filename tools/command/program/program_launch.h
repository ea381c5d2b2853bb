// Running a program file: batch files in the interpreter, DOS executables in
// DOSBox, everything else as a child whose exit code becomes ERRORLEVEL.
#pragma once

#include "tools/command/interpreter.h"
#include "tools/command/parse/command_line.h"

namespace command {

// Children are started with the process environment: this makes it the one
// the interpreter keeps.
void PublishEnvironment(const Environment& env);

// Finds and runs the program a command names; "Bad command or file name"
// when there is none. A batch file started with call returns afterwards.
void RunExternal(Interpreter& interp, const ParsedCommand& command, const Streams& streams,
                 bool call);

}  // namespace command
