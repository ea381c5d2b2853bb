#include "shell/filemgr/copy/host_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/dos/errors.h"
#include "host/files/copy_temp.h"
#include "tools/command/files/file_copy.h"

namespace filemgr {
namespace {

int DosError() { return dos::ErrorFromErrno(errno); }

// The folder of a host path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

// The data of `source` (open as `in`) into `out`: in the kernel where it
// can; read and written by the interpreter's copy where the kernel cannot
// (another kind of file system) or gives no size (special file systems).
int CopyData(const std::string& source, int in, int out, off_t size) {
  off_t left = size;
  while (left > 0) {
    ssize_t done = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
    if (done < 0 && errno == EINTR) continue;
    bool unsupported = errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    if (done < 0 && unsupported && left == size) return command::StreamFilesTo({{source}}, out);
    if (done < 0) return DosError();
    if (done == 0) return 0;  // the file got shorter meanwhile
    left -= done;
  }
  return size == 0 ? command::StreamFilesTo({{source}}, out) : 0;
}

int CopyLink(const std::string& source, const std::string& target) {
  char text[PATH_MAX];
  ssize_t n = readlink(source.c_str(), text, sizeof text - 1);
  if (n < 0) return DosError();
  text[n] = '\0';
  std::string aside = target + ".tambril-link";
  unlink(aside.c_str());
  if (symlink(text, aside.c_str()) != 0) return DosError();
  if (rename(aside.c_str(), target.c_str()) != 0) {
    int error = DosError();
    unlink(aside.c_str());
    return error;
  }
  return 0;
}

// Writes into an open new file and closes it, or hands it to writeback
// once it is whole; on failure the caller removes it.
int FillFrom(const std::string& source, int in, const struct stat& st, int out,
             host::WritebackStarter* writeback) {
  int error = CopyData(source, in, out, st.st_size);
  if (error == 0) {
    timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
  }
  if (error == 0 && writeback) {
    writeback->Hand(out);
    return 0;
  }
  if (close(out) != 0 && error == 0) error = DosError();
  return error;
}

}  // namespace

HostIdentity IdentityOf(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, true};
}

HostIdentity CopiedIdentityOf(const std::string& hostPath) {
  struct stat st;
  if (lstat(hostPath.c_str(), &st) != 0) return {};
  struct stat target;
  if (S_ISLNK(st.st_mode) && stat(hostPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
    return {st.st_dev, st.st_ino, true};
  }
  return IdentityOf(hostPath);
}

bool FolderWithin(const std::string& inner, const HostIdentity& outer) {
  std::string path = inner;
  for (;;) {
    if (IdentityOf(path) == outer) return true;
    if (path == "/" || path == "." || path.empty()) return false;
    path = FolderOf(path);
  }
}

bool IsSymlink(const std::string& hostPath) {
  struct stat st;
  return lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int64_t HostFileSize(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

int64_t HostFreeSpace(const std::string& hostFolder) {
  struct statvfs fs;
  if (statvfs(hostFolder.c_str(), &fs) != 0) return -1;
  unsigned long long free = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
  return free > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(free);
}

int CopyHostFile(const std::string& source, const std::string& target,
                 host::WritebackStarter* writeback) {
  // The source is opened without following a link: a link to a folder is
  // copied as a link, a link to a file is followed.
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0 && errno == ELOOP) {
    struct stat st;
    if (stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return CopyLink(source, target);
    in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (in < 0) return DosError();
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return dos::kErrAccessDenied;
  }
  mode_t mode = (st.st_mode & 0777) | S_IWUSR;
  // A new file is written in place (and removed if that fails); one that
  // exists is replaced only by a whole new copy written beside it.
  std::string written = target;
  int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  bool replace = out < 0 && errno == EEXIST;
  if (replace) {
    out = host::CreateCopyTemp(FolderOf(target), mode, written);
  }
  if (out < 0) {
    int error = DosError();
    close(in);
    return error;
  }
  int error = FillFrom(source, in, st, out, writeback);
  close(in);
  if (error == 0 && replace && rename(written.c_str(), target.c_str()) != 0) error = DosError();
  if (error != 0) unlink(written.c_str());
  return error;
}

int RenameHostFile(const std::string& source, const std::string& target) {
  struct stat from, folder;
  if (lstat(source.c_str(), &from) != 0) return DosError();
  if (stat(FolderOf(target).c_str(), &folder) != 0) return DosError();
  if (from.st_dev != folder.st_dev) return dos::kErrNotSameDevice;
  if (rename(source.c_str(), target.c_str()) != 0) {
    return errno == EXDEV ? dos::kErrNotSameDevice : DosError();
  }
  return 0;
}

int MakeHostFolder(const std::string& path, bool& made) {
  made = mkdir(path.c_str(), 0777) == 0;
  if (made) return 0;
  int error = errno;
  struct stat st;
  if (error == EEXIST && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  return dos::ErrorFromErrno(error);
}

int RemoveHostFile(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : DosError(); }

void DurableWrites::Written(const std::string& hostFile, const std::string& hostFolder) {
  files_.push_back(hostFile);
  if (!folders_.insert(hostFolder).second) return;
  struct stat st;
  if (stat(hostFolder.c_str(), &st) == 0 && devices_.insert(st.st_dev).second) {
    deviceFolders_.push_back(hostFolder);
  }
}

namespace {

constexpr size_t kFlushedOneByOne = 8;

int Flush(const std::string& path, bool wholeFileSystem) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ELOOP ? 0 : DosError();  // a link: nothing to flush
  int error = (wholeFileSystem ? syncfs(fd) : fsync(fd)) == 0 ? 0 : DosError();
  close(fd);
  return error;
}

}  // namespace

int DurableWrites::Sync() {
  int first = 0;
  auto note = [&first](int error) {
    if (first == 0) first = error;
  };
  int closed = writeback_.Finish();
  if (closed != 0) note(dos::ErrorFromErrno(closed));
  if (files_.size() <= kFlushedOneByOne) {
    for (const std::string& f : files_) note(Flush(f, false));
    // The folders hold the new names, their parents a folder made new.
    for (const std::string& f : folders_) note(Flush(f, false));
    for (const std::string& f : folders_) note(Flush(FolderOf(f), false));
  } else {
    for (const std::string& f : deviceFolders_) note(Flush(f, true));
  }
  files_.clear();
  folders_.clear();
  devices_.clear();
  deviceFolders_.clear();
  return first;
}

}  // namespace filemgr
