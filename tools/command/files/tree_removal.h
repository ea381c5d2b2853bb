// Removing a host file or folder with everything it holds, as DELTREE and
// the file manager's F8 do: read-only files and folders go too, a symbolic
// link is removed itself and never followed, and a folder on another file
// system (a mount point) is not entered. Ctrl-C stops it between two entries.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace command {

struct RemovalProblem {
  std::string hostPath;
  int error = 0;  // DOS error
};

// Called with the host path of each file (or link) just before it goes.
using RemovalShown = std::function<void(const std::string& hostPath)>;

// Removes hostPath; the entries that could not be removed are listed (their
// folders then stay too). Returns true when everything went.
bool RemoveHostTree(const std::string& hostPath, std::vector<RemovalProblem>& problems,
                    const RemovalShown& shown = {});

}  // namespace command
