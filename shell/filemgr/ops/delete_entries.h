// F8: the current file, the marked files, or the current directory with
// its whole tree deleted, after the questions that each case asks.
#pragma once

#include <cstdint>
#include <string>

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// The answers of one F8.
struct DeleteRun {
  bool deleteReadOnlyAll = false;  // "All" answered to a read-only file
  uint8_t lastKey = 0;             // the key of the last answer (Esc stops)
};

// True when the pane must be read again.
bool DeleteEntries(FileManagerState& fm);

// "Delete the File(s)?": false when the user says no, or when the file is
// hidden or a system file, or the drive cannot be written.
bool ConfirmDelete(const std::string& basePath, const std::string& name, bool markedFlag);

// One file of the current path; a read-only, hidden or system one only
// after its question. True when the file is gone or was skipped by the
// answer; false when deleting it failed (after a message).
bool DeleteOneFile(DeleteRun& run, const std::string& currentPath, const std::string& name,
                   bool markedMode);

}  // namespace filemgr
