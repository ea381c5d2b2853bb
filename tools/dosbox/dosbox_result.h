// Reading the result file a run leaves on its drive: the exit code in three
// digits, the current drive with its directory, then the directory of every
// mounted drive, one "C:\GAMES" line each, as DOSBox's "cd" shows them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dosbox {

struct DosboxResult {
  int exitCode = 0;
  char currentLetter = 0;
  std::vector<std::pair<char, std::string>> directories;  // letter, "\GAMES" ("" the root)
};

// False when the text is not such a file (a run that did not end properly).
bool ParseDosboxResult(std::string_view text, DosboxResult& result);

}  // namespace dosbox
