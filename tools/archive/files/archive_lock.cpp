/*
 * Turns are taken through flock on a descriptor of the archive's folder, which the constructor
 * opens and the destructor closes, ending the lock.
 */
#include "tools/archive/files/archive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tools/archive/files/durable_file.h"
#include "tools/archive/members/printable.h"

namespace archive {

ArchiveLock::ArchiveLock(const std::string& archivePath, const std::string& shown) {
  fd_ = open(FolderOf(archivePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;  // the folder cannot be read: the run fails on its own
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) {
    std::printf("Waiting for %s (another program is changing it)\n", Printable(shown).c_str());
    std::fflush(stdout);
  }
  // A signal whose handler returns interrupts the wait with EINTR, and the wait then starts again.
  while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

ArchiveLock::~ArchiveLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace archive
