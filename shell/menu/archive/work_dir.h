// The work directory "$$$$" below the start directory, emptied at every start.
#pragma once

#include <string>

namespace menu {

std::string WorkDir();
// Deletes every file in the work directory and below it through the command
// interpreter, then removes the directory; failures are ignored.
void CleanWorkDir();

}  // namespace menu
