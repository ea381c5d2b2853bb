// Removing a host file or folder with everything it holds, links removed as
// links and never followed.
#pragma once

#include <string>

namespace host {

// Removes the file or folder at `path`; what cannot be removed stays.
void RemoveTree(const std::string& path);
// The same for the entry `name` of the open folder `folderFd`.
void RemoveTreeAt(int folderFd, const std::string& name);

}  // namespace host
