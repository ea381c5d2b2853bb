// Enter on a file that is neither a program nor an archive: the program
// the associations name for its extension (the file manager ends so that
// the launcher runs it in the pane's directory), the sound player for WAV,
// MID and VOC files, or else the document viewer. With files marked, the
// marked sound files are played one after the other.
#pragma once

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

void ViewFile(FileManagerState& fm);

}  // namespace filemgr
