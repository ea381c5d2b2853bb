// F9: a new directory, named in a small prompt over the bottom of the pane.
#pragma once

#include <string>

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

// The name typed made full: leading and trailing "\" dropped, a name that is
// not absolute put below basePath; empty for a name that cannot be a path.
std::string NewDirectoryPath(const std::string& basePath, const std::string& typed);

// True when a directory was made (the pane is then read again). Nothing is
// asked while entries are marked.
bool MakeDirectory(const PaneState& pane, const DirList& list);

}  // namespace filemgr
