#include "tools/archive/files/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "host/files/temp_maker.h"

namespace archive {
namespace {

constexpr char kTempMark[] = ".tambril-";

void RemoveEntry(int folderFd, const std::string& name);

void RemoveFolderContents(int fd) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  std::vector<std::string> names;
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) RemoveEntry(dirfd(dir), name);
  closedir(dir);
}

void RemoveEntry(int folderFd, const std::string& name) {
  struct stat st;
  if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    int fd = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) RemoveFolderContents(fd);
    unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
  } else {
    unlinkat(folderFd, name.c_str(), 0);
  }
}

}  // namespace

const std::string& TempPrefix() {
  static const std::string prefix = host::MakerTempPrefix("");
  return prefix;
}

void RemoveTree(const std::string& path) {
  size_t cut = path.find_last_of('/');
  std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  RemoveEntry(fd, cut == std::string::npos ? path : path.substr(cut + 1));
  close(fd);
}

bool IsTempName(const std::string& name) { return name.rfind(kTempMark, 0) == 0; }

void RemoveLeftovers(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  RemoveLeftoversIn(fd);
  close(fd);
}

void RemoveLeftoversIn(int folderFd) {
  int fd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  rewinddir(dir);
  std::vector<std::string> gone;
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (host::MakerGone(name, "")) gone.push_back(name);
  }
  for (const std::string& name : gone) RemoveEntry(dirfd(dir), name);
  closedir(dir);
}

}  // namespace archive
