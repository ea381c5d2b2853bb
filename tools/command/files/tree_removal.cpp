/*
 * Removes a host file or folder tree depth first. RemoveHostTree opens the parent folder and hands
 * the last name to RemoveEntry, which unlinks files and links and passes folders to RemoveFolder,
 * which calls it again for each child. Every step names its entry relative to an open folder
 * descriptor; the full path is carried along only for reports.
 */
#include "tools/command/files/tree_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/errors.h"
#include "tools/command/interrupt.h"

namespace command {
namespace {

struct Removal {
  dev_t device;
  std::vector<RemovalProblem>& problems;
  const RemovalShown& shown;
};

bool Fail(Removal& removal, const std::string& path, int error) {
  removal.problems.push_back({path, error});
  return false;
}

std::vector<std::string> EntryNames(int folderFd) {
  std::vector<std::string> names;
  // closedir closes the descriptor it reads from, so a duplicate is used and the caller's stays
  // open for removing the children.
  int fd = dup(folderFd);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    if (fd >= 0) close(fd);
    return names;
  }
  // All names are gathered before any entry goes, so removals cannot disturb the reading of the
  // folder.
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

bool RemoveEntry(Removal& removal, int parentFd, const std::string& name, const std::string& path);

// Empties a folder, then removes it.
bool RemoveFolder(Removal& removal, int parentFd, const std::string& name, const std::string& path,
                  const struct stat& st) {
  if (st.st_dev != removal.device) return Fail(removal, path, dos::kErrAccessDenied);
  // O_NOFOLLOW makes the open fail if the folder has been replaced by a symbolic link since it was
  // examined.
  int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Fail(removal, path, dos::ErrorFromErrno(errno));
  // A read-only folder (no write permission) keeps its entries otherwise.
  if ((st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR))
    fchmod(fd, (st.st_mode & 07777) | S_IRWXU);
  bool whole = true;
  for (const std::string& child : EntryNames(fd)) {
    if (InterruptPending()) {
      whole = false;
      break;
    }
    // RemoveEntry stands left of && so that the remaining children are still tried after one has
    // failed.
    whole = RemoveEntry(removal, fd, child, path + "/" + child) && whole;
  }
  close(fd);
  // A folder that still holds something is not listed as a problem itself; only the entries that
  // failed are.
  if (!whole) return false;
  if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
    return Fail(removal, path, dos::ErrorFromErrno(errno));
  return true;
}

bool RemoveEntry(Removal& removal, int parentFd, const std::string& name, const std::string& path) {
  struct stat st;
  // An entry that has vanished meanwhile counts as removed.
  if (fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || Fail(removal, path, dos::ErrorFromErrno(errno));
  if (S_ISDIR(st.st_mode)) return RemoveFolder(removal, parentFd, name, path, st);
  if (removal.shown) removal.shown(path);
  if (unlinkat(parentFd, name.c_str(), 0) != 0 && errno != ENOENT)
    return Fail(removal, path, dos::ErrorFromErrno(errno));
  return true;
}

}  // namespace

bool RemoveHostTree(const std::string& hostPath, std::vector<RemovalProblem>& problems,
                    const RemovalShown& shown) {
  size_t cut = hostPath.rfind('/');
  // "/a/b" gives "/a" and "b", "/b" gives "/" and "b", and a plain "b" is looked up in ".".
  std::string parent = cut == std::string::npos ? "." : cut == 0 ? "/" : hostPath.substr(0, cut);
  std::string name = cut == std::string::npos ? hostPath : hostPath.substr(cut + 1);
  int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) {
    problems.push_back({hostPath, dos::ErrorFromErrno(errno)});
    return false;
  }
  struct stat st;
  Removal removal{0, problems, shown};
  if (fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) removal.device = st.st_dev;
  bool whole = RemoveEntry(removal, parentFd, name, hostPath);
  close(parentFd);
  return whole;
}

}  // namespace command
