// Removing a host file or folder with everything it holds, as DELTREE does:
// read-only files and folders go too, a symbolic link is removed itself and
// never followed, and a folder on another file system (a mount point) is
// not entered. Ctrl-C stops it between two entries.
#pragma once

#include <string>
#include <vector>

namespace dostools {

struct RemovalProblem {
  std::string hostPath;
  int error = 0;  // DOS error
};

// Removes hostPath; the entries that could not be removed are listed (their
// folders then stay too). Returns true when everything went.
bool RemoveHostTree(const std::string& hostPath, std::vector<RemovalProblem>& problems);

}  // namespace dostools
