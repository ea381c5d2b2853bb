// The folder and pattern a file parameter stands for, as DIR, ATTRIB, XCOPY
// and the other commands that take one read it: "C:\X\*.TXT" is C:\X and
// *.TXT; an existing folder stands for all its files; no parameter is the
// current directory.
#pragma once

#include <string>

namespace command {

struct FileParam {
  std::string folder;     // full DOS path
  std::string pattern;    // the name part, upper case ("*.*" for a folder)
  std::string typed;      // the folder part as typed, upper case ("", "C:", "SRC\\")
  bool isFolder = false;  // the parameter named an existing folder
};

// Returns 0, or the DOS error of the folder (15 and 152 of its drive, 3 when
// it is missing).
int ReadFileParam(const std::string& param, FileParam& named);

}  // namespace command
