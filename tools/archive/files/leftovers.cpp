#include "tools/archive/files/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace archive {
namespace {

constexpr char kTempMark[] = ".tambril-";

// The start time of a process (clock ticks after boot), 0 when it does not
// run. The 22nd field of /proc/<pid>/stat; the second, the command name, is
// in parentheses and may hold blanks.
unsigned long long StartTimeOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) return 0;
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i) {
    if (!(fields >> field)) return 0;
  }
  return std::strtoull(field.c_str(), nullptr, 10);
}

// The maker of a temporary name; false for a name in no known form.
bool MakerOf(const std::string& name, long& pid, unsigned long long& start) {
  if (!IsTempName(name)) return false;
  const char* p = name.c_str() + sizeof kTempMark - 1;
  char* end = nullptr;
  pid = std::strtol(p, &end, 10);
  if (end == p || *end != '-' || pid <= 0) return false;
  p = end + 1;
  start = std::strtoull(p, &end, 10);
  return end != p && *end == '-';
}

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
  static const std::string prefix = std::string(kTempMark) + std::to_string(getpid()) + "-" +
                                    std::to_string(StartTimeOf(getpid())) + "-";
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
    long pid = 0;
    unsigned long long start = 0;
    if (MakerOf(name, pid, start) && StartTimeOf(pid) != start) gone.push_back(name);
  }
  for (const std::string& name : gone) RemoveEntry(dirfd(dir), name);
  closedir(dir);
}

}  // namespace archive
