// Many files copied at once, as XCOPY copies a tree: each file is written
// aside (file_copy.h) and closed; every so many files they are made whole on
// the disk, and only then renamed into their places. So a target is never
// half-written. A few files are flushed one by one; a batch of many by one
// flush of each file system involved, so that the disk is asked to wait
// once per batch rather than once per file. A last flush after the renames
// makes the new folder entries stay.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/command/files/file_copy.h"

namespace command {

class CopyQueue {
 public:
  struct Done {
    size_t tag = 0;  // as given to Add
    int error = 0;   // 0 when the file is in place, else the DOS error
  };

  CopyQueue() = default;
  ~CopyQueue();
  CopyQueue(const CopyQueue&) = delete;
  CopyQueue& operator=(const CopyQueue&) = delete;

  // Writes the file aside. Returns 0, or the DOS error or kCopyInterrupted
  // of the writing (the file is then not queued).
  int Add(const std::vector<CopySource>& sources, const std::string& targetHost,
          const CopyOptions& options, size_t tag);

  // Puts every queued file in place, or (discard) removes them all. Returns
  // what became of each file since the last call, in the order added.
  std::vector<Done> Finish(bool discard = false);

 private:
  struct Pending {
    AsideFile aside;
    size_t tag = 0;
  };

  // Flushes the waiting files, then renames them.
  void PlaceWaiting();
  int FlushWaiting();
  void FlushPlacedFolders();

  // A file system, by a folder of it that a flush can open.
  using FileSystems = std::map<dev_t, std::string>;

  std::vector<Pending> waiting_;
  unsigned long long waitingBytes_ = 0;
  FileSystems waitingOn_;           // the file systems of the waiting files
  FileSystems placedOn_;            // those that received renames since the last flush
  std::set<std::string> placedIn_;  // the folders that received them
  std::vector<Done> done_;
};

}  // namespace command
