// The associations file TAMBRIL.INF in the home directory: the editor of
// F3 ("[edit]") and a program for each extension ("[bmp] C:\TOOLS\V.EXE").
// Every line is read without its blanks and in upper case; a line of any
// other form (the comments, "#[wav] ...") has no effect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace filemgr {

struct Association {
  std::string extension;  // 3 characters, upper case
  std::string program;
};

struct Associations {
  std::string editor;  // empty: no [edit] line
  std::vector<Association> programs;
};

// The associations of the file's text (DOS or host line ends).
Associations ParseAssociations(std::string_view text);

// The program for an extension; the first line that names it wins.
std::string ProgramFor(const Associations& associations, const std::string& extension);

// Reads the home's TAMBRIL.INF, creating it with the default lines when it
// is missing. A file that cannot be read gives no associations.
Associations ReadAssociations(const std::string& homeDir);

// The editor for F3: the last [edit] line's, else C:\DOS\EDIT.COM.
std::string EditorPath(const Associations& associations);

}  // namespace filemgr
