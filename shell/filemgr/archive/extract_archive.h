// Alt-X: unpacks the whole archive under the cursor into the pane's
// directory, with its folders, after a question.
#pragma once

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

// True when files were unpacked (the pane is then read again).
bool ExtractArchive(const PaneState& pane, const DirList& list);

}  // namespace filemgr
