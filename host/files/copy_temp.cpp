#include "host/files/copy_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "host/files/temp_maker.h"

namespace host {
namespace {

constexpr std::string_view kKind = "copy-";

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Removes one stale file: it must be a plain file that nobody holds locked,
// and still the file that was locked when it is removed.
bool RemoveIfFree(int folderFd, const std::string& name) {
  int fd = openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held, now;
  if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
      now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
    removed = unlinkat(folderFd, name.c_str(), 0) == 0;
  }
  close(fd);
  return removed;
}

// The folders swept by this process, by device and inode.
bool FirstSweepOf(const std::string& folder) {
  static std::mutex lock;
  static std::set<std::pair<dev_t, ino_t>> swept;
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) return false;
  std::lock_guard<std::mutex> hold(lock);
  return swept.insert({st.st_dev, st.st_ino}).second;
}

}  // namespace

int SweepCopyTemps(const std::string& folder) {
  int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return 0;
  int dupFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = dupFd < 0 ? nullptr : fdopendir(dupFd);
  if (!dir) {
    if (dupFd >= 0) close(dupFd);
    close(folderFd);
    return 0;
  }
  std::vector<std::string> gone;
  while (struct dirent* d = readdir(dir)) {
    if (d->d_type != DT_REG && d->d_type != DT_UNKNOWN) continue;
    if (MakerGone(d->d_name, kKind)) gone.emplace_back(d->d_name);
  }
  closedir(dir);
  int removed = 0;
  for (const std::string& name : gone) removed += RemoveIfFree(folderFd, name) ? 1 : 0;
  close(folderFd);
  return removed;
}

int CreateCopyTemp(const std::string& folder, mode_t mode, std::string& path) {
  static std::atomic<unsigned> counter = 0;
  if (FirstSweepOf(folder)) SweepCopyTemps(folder);
  std::string stem = JoinPath(folder, MakerTempPrefix(kKind));
  for (int tries = 0; tries < 100; ++tries) {
    path = stem + std::to_string(++counter);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    flock(fd, LOCK_EX);  // a new file: nobody else can hold it
    // The umask may have taken bits the copy must have.
    if ((mode & 07777) != 0) fchmod(fd, mode & 07777);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace host
