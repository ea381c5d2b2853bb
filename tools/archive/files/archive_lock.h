// One change of an archive at a time. A run that changes an archive holds
// an exclusive lock from before it reads the archive until the new archive
// is in place and the moved files are gone; a second run waits for it. The
// lock is taken on the archive's folder (the archive itself is replaced by a
// rename, and may not exist yet), so that changes of two archives of one
// folder also take turns. The lock ends with the process, however it ends.
#pragma once

#include <string>

namespace archive {

class ArchiveLock {
 public:
  // Waits until the lock of archivePath's folder is free and takes it; a
  // wait is announced on standard output ("Waiting for <shown>").
  ArchiveLock(const std::string& archivePath, const std::string& shown);
  ~ArchiveLock();
  ArchiveLock(const ArchiveLock&) = delete;
  ArchiveLock& operator=(const ArchiveLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace archive
