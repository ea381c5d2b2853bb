// Alt-A: the directory under the cursor packed with its whole tree into an
// archive of its name beside it, or the current file or the marked files
// into an archive whose name the user types, by PKZIP or ARJ. The archive
// is never packed into itself, and no file is removed.
#pragma once

#include <string>

#include "shell/filemgr/file_manager_state.h"
#include "shell/filemgr/pack/archive_job.h"

namespace filemgr {

// True when the pane must be read again.
bool CreateArchive(FileManagerState& fm);

// Packs the tree of the directory `name` of the current path; false when
// the space was short (nothing is packed then).
bool ArchiveDirectory(const PaneState& pane, const std::string& name, ArchiveJob& job);

// Adds a name to those waiting and runs the archiver once six wait.
void AddFileToArchive(ArchiveJob& job, const std::string& name);

}  // namespace filemgr
