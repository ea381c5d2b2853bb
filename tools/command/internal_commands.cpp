/*
 * Maps the name of an internal command to the function that carries it out, with aliases such as
 * DEL and ERASE sharing one function.
 */
#include "tools/command/internal_commands.h"

#include <utility>

namespace command {

// The comparison is exact, so the name must already be upper case. RunCommand calls the result
// without checking it for nullptr, so each name that ParseCommand reports as internal needs a row
// here; a new command needs both.
InternalCommand FindInternal(std::string_view upperName) {
  static constexpr std::pair<std::string_view, InternalCommand> kTable[] = {
      {"DEL", DelCommand},       {"ERASE", DelCommand},       {"COPY", CopyCommand},
      {"REN", RenameCommand},    {"RENAME", RenameCommand},   {"MD", MakeDirCommand},
      {"MKDIR", MakeDirCommand}, {"RD", RemoveDirCommand},    {"RMDIR", RemoveDirCommand},
      {"CD", ChangeDirCommand},  {"CHDIR", ChangeDirCommand}, {"DIR", DirCommand},
      {"TYPE", TypeCommand},     {"ECHO", EchoCommand},       {"CLS", ClsCommand},
      {"SET", SetCommand},       {"PATH", PathCommand},       {"PROMPT", PromptCommand},
      {"VER", VerCommand},       {"VOL", VolCommand},         {"MODE", ModeCommand},
      {"PAUSE", PauseCommand},   {"REM", RemCommand},         {"EXIT", ExitCommand},
      {"BREAK", BreakCommand},   {"VERIFY", VerifyCommand},   {"GOTO", GotoCommand},
      {"SHIFT", ShiftCommand},   {"CALL", CallCommand},       {"IF", IfCommand},
      {"FOR", ForCommand},       {"DATE", DateCommand},       {"TIME", TimeCommand},
  };
  for (const auto& [name, command] : kTable)
    if (name == upperName) return command;
  return nullptr;
}

}  // namespace command
