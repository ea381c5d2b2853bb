// The state of a search and copy.
#pragma once

#include <cstdint>
#include <string>

namespace utility {

struct CopyState {
  char targetDrive = 'C';    // the drive of the current directory
  bool diskFull = false;     // its free space fell below 10,240 bytes
  int64_t copiedCount = 0;   // copies that arrived
  int64_t failedCount = 0;   // copies tried that did not arrive
  std::string sourceDir;     // the folder of the last match, as walked
  std::string dosSourceDir;  // the same in its DOS form, "" when it has none
};

extern CopyState copying;

}  // namespace utility
