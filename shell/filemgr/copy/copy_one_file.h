// Copying or moving one file with every question and refusal on the way.
#pragma once

#include <string>

#include "shell/filemgr/copy/copy_run.h"

namespace filemgr {

enum CopyResult { kCopyDone = 0, kCopyFailed = 1 };

class TreeCopies;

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
// Inside a tree: the target is known; no overwrite questions. The data is
// written by the tree's workers (copies); a failure there is reported by a
// later call or by copies.Finish.
CopyResult CopyTreeFile(CopyRun& run, TreeCopies& copies, const CopySource& source,
                        const CopyTarget& target);

// The host part of one copy: the data, its times and its DOS attributes.
// Touches no state of the run, so that any thread may do it. 0 or the DOS
// error.
int WriteCopy(const CopySource& source, const CopyTarget& t, host::WritebackStarter* writeback);
// Notes a whole copy: flushed at the end, and for a move its source deleted.
void NoteCopied(CopyRun& run, const CopySource& source, const CopyTarget& t, bool deleteSource);
// After a copy (or a move's rename) that ended with `error`: the message,
// or the question while the disk is full and the copy made again on Yes.
CopyResult SettleCopy(CopyRun& run, const CopySource& source, const CopyTarget& t,
                      bool deleteSource, int error);

// The source as a copy needs it, from its DOS path; false when it is gone.
bool LoadSource(const std::string& dosPath, CopySource& source);

// The progress window the copies write their target into.
void OpenProgressWindow(CopyRun& run);
void CloseProgressWindow(CopyRun& run);

}  // namespace filemgr
