// Folders that a walk of the whole host passes over: the kernel's pseudo
// file systems, whose files are no files (they never end, or change while
// read), and the host's runtime folders.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// True for a DOS folder on a pseudo file system (proc, sysfs, devtmpfs,
// devpts, cgroup, debugfs, ...) or standing for the host's /proc, /sys,
// /dev or /run.
bool IsPseudoFolder(std::string_view dosFolder);
// The same for a folder known by its host path.
bool IsPseudoHostFolder(std::string hostFolder);

}  // namespace dos
