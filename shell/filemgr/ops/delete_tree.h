// F8 on a directory: after two questions, the directory with every file
// (hidden, system and read-only ones too) and every subdirectory below it.
// A linked directory loses its link only; nothing outside the tree is
// touched, and what could not be removed is named.
#pragma once

#include <string>

namespace filemgr {

// `name` is the directory's DOS name in basePath (with trailing "\"). True
// when the questions were answered Yes and the removal ran (the pane must
// be read again).
bool DeleteTree(const std::string& basePath, const std::string& name);

// The cyan progress window of a delete, rows 11 to 13.
void OpenDeleteWindow();

}  // namespace filemgr
