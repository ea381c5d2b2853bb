/*
 * Deletes depth first, relative to open folder descriptors: RemoveTreeAt removes one entry, and a
 * folder is first emptied through RemoveFolderContents, which calls RemoveTreeAt again for each
 * name. Failures are passed over silently.
 */
#include "host/files/remove_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace host {
namespace {

// Takes `fd` (an open folder) and closes it.
void RemoveFolderContents(int fd) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  // All names are read before the first removal, since removing entries during readdir may make it
  // skip others.
  std::vector<std::string> names;
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) RemoveTreeAt(dirfd(dir), name);
  closedir(dir);
}

}  // namespace

void RemoveTreeAt(int folderFd, const std::string& name) {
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

void RemoveTree(const std::string& path) {
  size_t cut = path.find_last_of('/');
  // "a" gives ".", "/a" gives "/" and "x/a" gives "x".
  std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  RemoveTreeAt(fd, cut == std::string::npos ? path : path.substr(cut + 1));
  close(fd);
}

}  // namespace host
