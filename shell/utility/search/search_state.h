// The state of a file search, shared by the search dialogs, the
// unused-archive finder and the viewer that shows their result list.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace utility {

struct SearchState {
  std::string searchPattern;           // drive + ":\" + path and name with wildcards
  std::string typedName;               // what the user typed, for the not-found message
  bool unusedMode = false;             // the unused-archive finder's search
  std::string archiveType;             // "ZIP" or "ARJ" in unusedMode
  std::set<std::string> usedArchives;  // NAME.EXT of the archives menu entries run
  std::string listTitle;               // shown above the result list
  int64_t foundCount = 0;              // files listed so far
  int64_t foundBytes = 0;              // the sum of their sizes
  std::string lastDir;                 // directory of the last file listed
  uint8_t lastKey = 0;                 // the key that ended the last input field
};

extern SearchState search;

}  // namespace utility
