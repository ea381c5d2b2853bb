// F6: the current file or folder renamed in its directory. The new name is
// checked whole (no path, no wildcards, a valid DOS name) before anything
// changes, and the rename is one host step, so that neither file is lost.
#pragma once

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// True when the pane must be read again.
bool RenameEntry(FileManagerState& fm);

}  // namespace filemgr
