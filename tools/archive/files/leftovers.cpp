/*
 * Clears a folder of temporary entries whose maker has ended. RemoveLeftovers opens the folder by
 * path and passes it to RemoveLeftoversIn, which lists the names and then removes them.
 */
#include "tools/archive/files/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "host/files/remove_tree.h"
#include "host/files/temp_maker.h"

namespace archive {
namespace {

constexpr char kTempMark[] = ".tambril-";

}  // namespace

const std::string& TempPrefix() {
  static const std::string prefix = host::MakerTempPrefix("");
  return prefix;
}

bool IsTempName(const std::string& name) { return name.rfind(kTempMark, 0) == 0; }

void RemoveLeftovers(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  RemoveLeftoversIn(fd);
  close(fd);
}

void RemoveLeftoversIn(int folderFd) {
  // closedir closes the descriptor it was given, so the caller's own is duplicated first.
  int fd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  // The duplicate shares its read position with folderFd, which may have been read before.
  rewinddir(dir);
  std::vector<std::string> gone;
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (host::MakerGone(name, "")) gone.push_back(name);
  }
  for (const std::string& name : gone) host::RemoveTreeAt(dirfd(dir), name);
  closedir(dir);
}

}  // namespace archive
