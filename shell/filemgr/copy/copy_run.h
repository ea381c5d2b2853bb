// One F5 or F7: what is copied or moved, where to, the answers given so far
// and the moves whose sources wait to be deleted until the copies are safe.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/filemgr/copy/host_copy.h"
#include "tools/command/files/folder_index.h"

namespace filemgr {

enum class CopyKind { kCopy, kMove };

// A file (or link) to copy.
struct CopySource {
  std::string dosPath;  // full DOS path
  std::string name;     // its DOS NAME.EXT
  std::string hostPath;
  std::string hostName;
  int64_t size = 0;
  uint8_t attr = 0;
  bool link = false;  // a symbolic link to a folder, copied as a link
};

// A source whose copy is written and must be whole on the disk before the
// source goes.
struct PendingDelete {
  std::string source;  // host paths
  std::string target;
  int64_t size = 0;
  std::string shown;  // the DOS path of the target, for a message
};

struct CopyRun {
  CopyKind kind = CopyKind::kCopy;
  bool treeMode = false;
  bool overwriteAll = false;
  bool readOnlyAll = false;
  bool deleteReadOnlyAll = false;
  std::string target;       // as typed (blanks removed), then completed
  std::string currentPath;  // the pane's, with trailing "\"
  int markedCount = 0;
  bool progressOpen = false;
  uint8_t lastKey = 0;  // the key that answered the last message
  DurableWrites writes;
  std::vector<PendingDelete> pending;
  // What the target's file system has left, measured once and counted
  // down with each copy; measured again before a copy would not fit.
  int64_t freeEstimate = -1;
  // The folders written into, each read once (a map: references stay).
  std::map<std::string, command::FolderIndex> indexes;

  bool Moving() const { return kind == CopyKind::kMove; }
  const char* Word() const { return Moving() ? "Move" : "Copy"; }
  command::FolderIndex& IndexOf(const std::string& hostFolder);
};

// Flushes the copies and deletes the sources of the moves whose copies are
// whole; a source whose copy is not is kept and named. False when any was
// kept, or when the flush of plain copies failed (said in a message).
bool FinishMoves(CopyRun& run);

}  // namespace filemgr
