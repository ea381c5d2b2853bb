/*
 * Wraps the host calls that rename and remove single entries, returning 0 or the DOS form of
 * errno. DosError reads errno, so it must be called directly after the call that failed.
 */
#include "shell/filemgr/ops/host_remove.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/errors.h"

namespace filemgr {
namespace {

int DosError() { return dos::ErrorFromErrno(errno); }

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the flag is not supported; any other, such as an existing
  // target, is the real answer.
  if (errno != EINVAL && errno != ENOSYS) return DosError();
  // A file system without the flag: the name is checked, then taken.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return dos::kErrAccessDenied;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : DosError();
}

int RenameReplacing(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : DosError();
}

int RemoveHostEntry(const std::string& hostPath) {
  struct stat st;
  if (lstat(hostPath.c_str(), &st) != 0) return DosError();
  // Refused here so that a folder can go only through the tree removal.
  if (S_ISDIR(st.st_mode)) return dos::kErrAccessDenied;
  return unlink(hostPath.c_str()) == 0 ? 0 : DosError();
}

}  // namespace filemgr
