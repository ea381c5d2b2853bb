// The DOS programs of this system and their file names, as the home's
// installation links them into C:\DOS. They are one host executable that
// runs the command it is called by (its link's name, or its first argument).
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace dostools {

// The host executable, beside the interpreter.
inline constexpr char kProgramName[] = "dostools";

struct DosCommandName {
  std::string_view name;  // "XCOPY"
  std::string_view file;  // "XCOPY.EXE"
};

inline constexpr DosCommandName kDosCommands[] = {
    {"ATTRIB", "ATTRIB.EXE"}, {"CHOICE", "CHOICE.COM"}, {"DELTREE", "DELTREE.EXE"},
    {"FIND", "FIND.EXE"},     {"LABEL", "LABEL.EXE"},   {"MEM", "MEM.EXE"},
    {"MORE", "MORE.COM"},     {"MOVE", "MOVE.EXE"},     {"SORT", "SORT.EXE"},
    {"SUBST", "SUBST.EXE"},   {"TREE", "TREE.COM"},     {"XCOPY", "XCOPY.EXE"},
};

// The command a program name stands for, in either case and with or without
// its extension ("find", "XCOPY.EXE"); empty for any other name.
inline std::string_view DosCommandOf(std::string_view name) {
  std::string upper = base::AsciiUpper(name);
  for (const DosCommandName& command : kDosCommands)
    if (upper == command.name || upper == command.file) return command.name;
  return {};
}

}  // namespace dostools
