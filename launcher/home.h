// The session's home directory: what TAMBRIL names, as a full DOS path
// without a trailing backslash (a drive root keeps its own), so that every
// file name joined to it is a valid path.
#pragma once

#include <string>

namespace launcher {

// TAMBRIL made a full path (left as it is when it is no valid path), and
// COMSPEC, when it is not set, the command interpreter of that home. Called
// before the boot environment gives the remaining variables their defaults.
void SettleHomeEnvironment();

// The home directory: TAMBRIL, or `startDir` when it is missing or empty.
std::string HomeDirectory(const std::string& startDir);

}  // namespace launcher
