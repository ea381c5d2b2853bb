// The commands the interpreter carries out itself, and their table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/command/interpreter.h"

namespace command {

struct Invocation {
  std::string name;                // upper case
  std::string tail;                // the raw text after the name
  std::vector<std::string> words;  // the tail split by the internal rules
  Streams streams;
};

using InternalCommand = void (*)(Interpreter&, const Invocation&);

// The command of an internal name; nullptr for other names.
InternalCommand FindInternal(std::string_view upperName);

// Each command, in the file named after it.
void DelCommand(Interpreter&, const Invocation&);
void CopyCommand(Interpreter&, const Invocation&);
void RenameCommand(Interpreter&, const Invocation&);
void MakeDirCommand(Interpreter&, const Invocation&);
void RemoveDirCommand(Interpreter&, const Invocation&);
void ChangeDirCommand(Interpreter&, const Invocation&);
void DirCommand(Interpreter&, const Invocation&);
void TypeCommand(Interpreter&, const Invocation&);
void EchoCommand(Interpreter&, const Invocation&);
void ClsCommand(Interpreter&, const Invocation&);
void SetCommand(Interpreter&, const Invocation&);
void PathCommand(Interpreter&, const Invocation&);
void PromptCommand(Interpreter&, const Invocation&);
void VerCommand(Interpreter&, const Invocation&);
void VolCommand(Interpreter&, const Invocation&);
void ModeCommand(Interpreter&, const Invocation&);
void PauseCommand(Interpreter&, const Invocation&);
void RemCommand(Interpreter&, const Invocation&);
void ExitCommand(Interpreter&, const Invocation&);
void BreakCommand(Interpreter&, const Invocation&);
void VerifyCommand(Interpreter&, const Invocation&);
void GotoCommand(Interpreter&, const Invocation&);
void ShiftCommand(Interpreter&, const Invocation&);
void CallCommand(Interpreter&, const Invocation&);
void IfCommand(Interpreter&, const Invocation&);
void ForCommand(Interpreter&, const Invocation&);
void DateCommand(Interpreter&, const Invocation&);
void TimeCommand(Interpreter&, const Invocation&);

// A drive change such as "C:".
void ChangeDrive(Interpreter&, std::string_view drive, const Streams& streams);

}  // namespace command
