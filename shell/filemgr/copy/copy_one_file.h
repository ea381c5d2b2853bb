// Copying or moving one file with every question and refusal on the way.
#pragma once

#include <string>

#include "shell/filemgr/copy/copy_run.h"

namespace filemgr {

enum CopyResult { kCopyDone = 0, kCopyFailed = 1 };

// Where one file goes: the host file to write and its DOS path.
struct CopyTarget {
  std::string dosPath;
  std::string hostFolder;
  std::string hostPath;
  std::string hostName;
  bool exists = false;
};

// Outside a tree: run.target (completed) names a folder (the file keeps its
// host name there), a wildcard name, or the new file itself. Done or
// skipped, or failed after a message.
CopyResult CopyOneFile(CopyRun& run, const CopySource& source);
// Inside a tree: the target is known; no overwrite questions.
CopyResult CopyTreeFile(CopyRun& run, const CopySource& source, const CopyTarget& target);

// The source as a copy needs it, from its DOS path; false when it is gone.
bool LoadSource(const std::string& dosPath, CopySource& source);

// The progress window the copies write their target into.
void OpenProgressWindow(CopyRun& run);
void CloseProgressWindow(CopyRun& run);

}  // namespace filemgr
