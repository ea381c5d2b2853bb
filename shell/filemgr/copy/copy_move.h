// F5 and F7: copy or move the current file, the marked files, or the
// current directory with its whole tree, to a target the user types.
#pragma once

#include "shell/filemgr/copy/copy_run.h"
#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

enum CopyMoveResult { kCopyReread = 0, kCopyToTop = 1, kCopyNothing = 2 };

// 0: done, read the pane again; 1: back to the top of the pane without
// reading; 2: nothing was done.
int CopyMove(FileManagerState& fm, CopyKind kind);

}  // namespace filemgr
