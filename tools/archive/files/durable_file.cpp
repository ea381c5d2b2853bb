/*
 * Replaces a file by way of a registered temporary sibling. CreateTempBeside hands out the
 * descriptor, the caller writes through it, and CommitTemp or DiscardTemp closes it and drops the
 * registration. SetFinalMode works on the open descriptor, so it has to come before either of
 * them.
 */
#include "tools/archive/files/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tools/archive/files/leftovers.h"
#include "tools/archive/files/temp_registry.h"

namespace archive {

std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  // For "/A.ZIP" the cut is 0, and the substring would be empty instead of "/".
  return cut == 0 ? "/" : path.substr(0, cut);
}

std::string BaseNameOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

int CreateTempBeside(const std::string& finalPath, std::string& tempPath) {
  std::string folder = FolderOf(finalPath);
  tempPath = (folder == "/" ? std::string("/") : folder + "/") + TempPrefix() + "XXXXXX";
  EndingSignalsHeld held;  // the cleanup knows the file before a signal is taken
  // mkostemp writes the chosen name over the six X's in tempPath itself.
  int fd = mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd >= 0) RegisterTemp(tempPath);
  return fd;
}

void SetFinalMode(int fd, const std::string& finalPath) {
  struct stat st;
  if (stat(finalPath.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
    return;
  }
  // The umask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

int SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  close(fd);
  return error;
}

int SyncExisting(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  close(fd);
  return error;
}

int CommitTemp(int fd, const std::string& tempPath, const std::string& finalPath) {
  int error = 0;
  if (fsync(fd) != 0) error = errno;
  // Runs even after a failed fsync, so that fd is closed, but the first error is the one kept.
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(tempPath.c_str(), finalPath.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(tempPath.c_str());
    ForgetTemp(tempPath);
    return error;
  }
  ForgetTemp(tempPath);
  // The rename is done by now: an error from here leaves the new file in place.
  return SyncFolder(FolderOf(finalPath));
}

void DiscardTemp(int fd, const std::string& tempPath) {
  if (fd >= 0) close(fd);
  unlink(tempPath.c_str());
  ForgetTemp(tempPath);
}

}  // namespace archive
