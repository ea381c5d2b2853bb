// The walk of a file search: ordinary files matching the pattern in its
// folder and every folder below, with the spinner turning. While it walks
// the screen is shown a few times a second, and Esc or a right click stops
// it.
#pragma once

#include <string>

#include "tui/walk.h"

namespace utility {

struct SearchWalk {
  int result = 0;        // 0, or the DOS error of the walk (18: nothing there)
  bool stopped = false;  // the user stopped it
};

// readAhead: the visits leave the tree as it is, so its folders may be read
// ahead on other threads.
SearchWalk WalkForSearch(const std::string& pattern, const tui::WalkVisit& visit, bool readAhead);

}  // namespace utility
