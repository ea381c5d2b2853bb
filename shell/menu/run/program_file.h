// Finding the program of a command line in a directory, as the checks before
// a run do.
#pragma once

#include <string>

namespace menu {

// The word of a command that names its program: the first word, or the
// second when the first is WIN and the command is longer than 3 characters.
std::string ProgramWord(const std::string& command);

// True when `base` (a full DOS path without extension) is a program file:
// with `extension` (".EXE") exactly that file, else NAME.BAT, NAME.COM,
// NAME.EXE or an executable file NAME without extension. Plain and archive
// files count.
bool ProgramFileExists(const std::string& base, const std::string& extension);

// The 4 characters from the first "." of `text` (".EXE"), empty without one.
std::string ExtensionAtFirstDot(const std::string& text);

}  // namespace menu
