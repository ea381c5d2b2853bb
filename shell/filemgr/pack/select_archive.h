// The questions of Alt-A: ZIP or ARJ, and for files the archive's name.
#pragma once

#include <string>

#include "shell/filemgr/file_manager_state.h"
#include "shell/filemgr/pack/archive_job.h"

namespace filemgr {

// "Select Archive, ZIP or ARJ: " and, when `askName`, " Enter an Archive
// filename " (a name with .ZIP or .ARJ decides the archiver). The name is
// made a full DOS path from the pane's directory; a name that is no valid
// DOS file name, or too long a path, is refused with a message. False when
// cancelled or refused.
bool SelectArchive(const PaneState& pane, bool askName, ArchiveJob& job);

// The typed archive name as a full DOS path with its extension, "" when it
// is no valid DOS path of a file.
std::string ArchivePathOf(const std::string& currentPath, const std::string& typed,
                          ArchiveType& type);

}  // namespace filemgr
