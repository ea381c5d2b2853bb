// Copying or moving a directory with its whole tree: every subdirectory
// (hidden ones too) and every file, no symbolic link followed.
#pragma once

#include <string>

#include "shell/filemgr/copy/copy_run.h"

namespace filemgr {

// `name` is the directory's DOS name in the current path. A target folder
// that exists gets the tree inside it under its own name. False when
// something failed (after its message); nothing is deleted then that has no
// whole copy.
bool CopyTree(CopyRun& run, const std::string& name);

}  // namespace filemgr
