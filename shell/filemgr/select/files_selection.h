// "+" and "-": mark or unmark every file whose name matches a pattern that
// the " Files Selection " prompt asks for (the last one offered again).
#pragma once

#include <cstdint>
#include <string>

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// The prompt over the middle of the pane: the pattern edited in place,
// without its trailing "\", cut to 12 characters and in upper case. False
// on Esc (the pattern is then unchanged).
bool AskFilesSelection(std::string& pattern);

// "+" marks and "-" unmarks the matching files (hidden and system files
// never), then shows the list from the top, sorted again. Nothing happens
// in a list of fewer than 2 entries or of directories only.
void MarkByPattern(FileManagerState& fm, uint8_t key);

}  // namespace filemgr
