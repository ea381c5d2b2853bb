// The DOS programs of C:\DOS, one host executable: each program is a
// function of its call (the state it needs is passed to it), in the file
// named after it, and returns its exit code (ERRORLEVEL).
#pragma once

#include <string>
#include <string_view>

#include "tools/command/console.h"
#include "tools/command/environment.h"

namespace dostools {

struct ToolCall {
  std::string name;  // "XCOPY"
  std::string tail;  // the command tail, as DOS hands it to a program
  command::Streams streams;
  command::Environment env;
};

using Tool = int (*)(const ToolCall&);

// The program of a name from dos_command_names.h; nullptr for others.
Tool ToolNamed(std::string_view name);

int AttribCommand(const ToolCall&);
int ChoiceCommand(const ToolCall&);
int DeltreeCommand(const ToolCall&);
int FindCommand(const ToolCall&);
int LabelCommand(const ToolCall&);
int MemCommand(const ToolCall&);
int MoreCommand(const ToolCall&);
int MoveCommand(const ToolCall&);
int SortCommand(const ToolCall&);
int SubstCommand(const ToolCall&);
int TreeCommand(const ToolCall&);
int XcopyCommand(const ToolCall&);

}  // namespace dostools
