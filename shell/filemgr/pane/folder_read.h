// Reading one folder into the directory list: its directories (in the order
// the search gives them), then its files, each kind up to its limit.
#pragma once

#include <string>

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

// Appends the entries of `dir` (a DOS path with trailing "\"); one search of
// the folder. Returns the DOS error of the search (0, or 18 when it found
// nothing at all).
int ReadFolder(const std::string& dir, DirList& list);

}  // namespace filemgr
