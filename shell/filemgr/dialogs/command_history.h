// The 15 newest DOS commands and copy targets, newest first, kept in
// TAMBRIL.KEY in the home directory (one a line).
#pragma once

#include <array>
#include <string>

namespace filemgr {

constexpr int kHistorySize = 15;
constexpr const char* kHistoryFile = "TAMBRIL.KEY";

struct CommandHistory {
  std::array<std::string, kHistorySize> entries;  // [0] is entry 1, the newest
  int position = 0;                               // 0 before the first recall

  bool Holds(const std::string& text) const;
};

// Reads TAMBRIL.KEY from the home directory; a missing file leaves every
// entry empty. The recall position starts again.
CommandHistory LoadHistory();
// Puts text first, moves the others one on (the 15th is dropped) and writes
// the file again.
void AddToHistory(CommandHistory& history, const std::string& text);

// One step older (Up) or newer (Down), wrapping between 1 and 15 and passing
// over empty entries; false when every entry is empty.
bool RecallHistory(CommandHistory& history, bool older, std::string& text);

}  // namespace filemgr
