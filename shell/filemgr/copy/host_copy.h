// The host side of copying and moving: file data, symbolic links, host
// identity and making the copies durable. Paths here are host paths; the
// callers decide with DOS names what goes where.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/files/writeback_starter.h"

namespace filemgr {

struct HostIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool valid = false;
  bool operator==(const HostIdentity& o) const {
    return valid && o.valid && device == o.device && inode == o.inode;
  }
};

// The file or folder a host path names (a symbolic link's target).
HostIdentity IdentityOf(const std::string& hostPath);
// What a copy writes over: the link itself for a symbolic link to a folder
// (copied as a link), else the file the path names.
HostIdentity CopiedIdentityOf(const std::string& hostPath);
// True when the host folder `inner` is `outer` or lies anywhere below it.
bool FolderWithin(const std::string& inner, const HostIdentity& outer);
// True when the host path is a symbolic link (to anything).
bool IsSymlink(const std::string& hostPath);
// The size of a file (its link's target), -1 when it cannot be read.
int64_t HostFileSize(const std::string& hostPath);

// The free space of the file system holding a host folder, -1 when it
// cannot be read. In 64 bits: a file of 2 GB or more fits where it fits.
int64_t HostFreeSpace(const std::string& hostFolder);

// Copies a file's data to `target`, with the source's modification time and
// permissions. A target that exists is replaced only once the new data is
// whole (written aside, then renamed over it); a new target that fails half
// way is removed. A symbolic link to a folder is copied as a link. With
// writeback, a whole new file is handed to it (the disk starts on it at
// once) instead of being closed here. Returns 0 or the DOS error.
int CopyHostFile(const std::string& source, const std::string& target,
                 host::WritebackStarter* writeback = nullptr);
// Moves by renaming: only within one file system. Returns 0, the DOS error,
// or 17 (not the same device) when the data must be copied.
int RenameHostFile(const std::string& source, const std::string& target);
// Makes a folder (0 also when it is there as a folder already; `made`
// tells which).
int MakeHostFolder(const std::string& path, bool& made);
// Removes a file or link (not a folder). 0 or the DOS error.
int RemoveHostFile(const std::string& path);

// The copies of one copy or move, flushed to the disk together at its end:
// a few of them one by one, many by one flush of each file system they are
// on (one journal commit instead of one a file). The disk starts on each
// copy as soon as it is written (Writeback), so that the flush finds little
// left to do.
class DurableWrites {
 public:
  host::WritebackStarter& Writeback() { return writeback_; }
  void Written(const std::string& hostFile, const std::string& hostFolder);
  // 0 or the DOS error of the first flush (or close) that failed.
  int Sync();

 private:
  host::WritebackStarter writeback_;
  std::vector<std::string> files_;
  std::set<std::string> folders_;
  std::set<dev_t> devices_;
  std::vector<std::string> deviceFolders_;  // one folder of each file system
};

}  // namespace filemgr
