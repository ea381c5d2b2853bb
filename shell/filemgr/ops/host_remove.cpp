#include "shell/filemgr/ops/host_remove.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/dos/errors.h"
#include "host/dos/names.h"

namespace filemgr {
namespace {

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

int DosError() { return dos::ErrorFromErrno(errno); }

std::string JoinDos(const std::string& folder, const std::string& name) {
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// The host names of an open folder ("." and ".." left out).
bool ReadNames(int folderFd, std::vector<std::string>& names) {
  int fd = dup(folderFd);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return false;
  }
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return true;
}

class TreeRemover {
 public:
  TreeRemover(dev_t device, const RemovalShown& shown) : device_(device), shown_(shown) {}

  // Empties the open folder `fd` whose DOS path is `dosPath`.
  void Empty(int fd, const std::string& dosPath) {
    std::vector<std::string> hostNames;
    if (!ReadNames(fd, hostNames)) return Left(false, dosPath, DosError());
    std::vector<dos::NameEntry> named;
    dos::NameHostNames(hostNames, named);
    for (const dos::NameEntry& entry : named) {
      std::string dosChild = JoinDos(dosPath, entry.dosName);
      struct stat st;
      if (fstatat(fd, entry.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) Left(false, dosChild, DosError());
        continue;
      }
      if (S_ISDIR(st.st_mode)) {
        RemoveFolder(fd, entry.hostName, dosChild, st);
      } else {
        if (shown_) shown_(dosChild);
        if (unlinkat(fd, entry.hostName.c_str(), 0) != 0 && errno != ENOENT) {
          Left(false, dosChild, DosError());
        }
      }
    }
  }

  void RemoveFolder(int parentFd, const std::string& hostName, const std::string& dosPath,
                    const struct stat& st) {
    if (st.st_dev != device_) return Left(true, dosPath, dos::kErrAccessDenied);
    int fd = openat(parentFd, hostName.c_str(), kOpenFolder);
    if (fd < 0) return Left(true, dosPath, DosError());
    Empty(fd, dosPath);
    close(fd);
    if (unlinkat(parentFd, hostName.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
      Left(true, dosPath, DosError());
    }
  }

  void Left(bool folder, const std::string& dosPath, int error) {
    (folder ? result_.foldersLeft : result_.filesLeft) += 1;
    if (result_.firstLeft.empty()) {
      result_.firstLeft = dosPath;
      result_.firstError = error;
    }
  }

  TreeRemoval& Result() { return result_; }

 private:
  dev_t device_;
  const RemovalShown& shown_;
  TreeRemoval result_;
};

std::string ParentOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string BaseOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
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
  if (S_ISDIR(st.st_mode)) return dos::kErrAccessDenied;
  return unlink(hostPath.c_str()) == 0 ? 0 : DosError();
}

TreeRemoval RemoveHostTree(const std::string& hostPath, const std::string& dosPath,
                           const RemovalShown& shown) {
  struct stat st;
  TreeRemoval none;
  if (lstat(hostPath.c_str(), &st) != 0) {
    if (errno == ENOENT) return none;
    none.foldersLeft = 1;
    none.firstError = DosError();
    none.firstLeft = dosPath;
    return none;
  }
  TreeRemover remover(st.st_dev, shown);
  int parent = open(ParentOf(hostPath).c_str(), kOpenFolder & ~O_NOFOLLOW);
  if (parent < 0) {
    remover.Left(true, dosPath, DosError());
    return remover.Result();
  }
  std::string base = BaseOf(hostPath);
  if (S_ISDIR(st.st_mode)) {
    remover.RemoveFolder(parent, base, dosPath, st);
  } else if (unlinkat(parent, base.c_str(), 0) != 0 && errno != ENOENT) {
    remover.Left(true, dosPath, DosError());  // the link to a folder
  }
  close(parent);
  return remover.Result();
}

}  // namespace filemgr
