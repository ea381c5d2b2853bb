#include "shell/filemgr/copy/copy_run.h"

#include "host/dos/error_text.h"
#include "shell/filemgr/dialogs/messages.h"

namespace filemgr {

command::FolderIndex& CopyRun::IndexOf(const std::string& hostFolder) {
  auto [at, added] = indexes.try_emplace(hostFolder);
  if (added) at->second.hostFolder = hostFolder;
  return at->second;
}

bool FinishMoves(CopyRun& run) {
  int error = run.writes.Sync();
  if (error != 0 && run.pending.empty()) {
    // No source waits, but the copies are not known to be on the disk.
    run.lastKey = ShowTwoLineMessage("Copy not complete...", dos::ErrorText(error, run.target));
    return false;
  }
  bool allGone = true;
  for (const PendingDelete& p : run.pending) {
    // The source goes only when its copy is on the disk whole.
    if (error != 0 || HostFileSize(p.target) != p.size) {
      if (allGone) run.lastKey = ShowTwoLineMessage("Copy not complete...Source kept", p.shown);
      allGone = false;
      continue;
    }
    RemoveHostFile(p.source);
  }
  run.pending.clear();
  return allGone;
}

}  // namespace filemgr
