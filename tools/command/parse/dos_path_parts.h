// Taking a DOS path apart into its folder and its last name, and joining
// them again, as typed (nothing is resolved here).
#pragma once

#include <string>
#include <string_view>

namespace command {

struct PathParts {
  std::string folder;  // as typed, with its separator or drive ("C:\X\", "C:", "")
  std::string name;    // the last component ("*.TXT", "GOLF.EXE", "")
};

PathParts SplitDosPath(std::string_view path);

// folder + name with one "\" between them where needed ("C:" + "X" is
// "C:X", "C:\X" + "Y" is "C:\X\Y").
std::string JoinDosPath(std::string_view folder, std::string_view name);

// True when the name part matches every file: "*.*", "*" or "????????.???".
bool MatchesEverything(std::string_view name);

}  // namespace command
