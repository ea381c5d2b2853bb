/*
 * Writes a file aside under a temporary name and puts it in place, in steps that can be run apart.
 * WriteAside fills the temporary and leaves it open. CommitAside then flushes, closes and renames
 * it; or CloseAside and PlaceAside do the close and the rename separately, and the flush between
 * them is the caller's task. DiscardAside drops a file that is not to be placed. Copying looks for
 * Ctrl-C between chunks and reports it as kCopyInterrupted.
 */
#include "tools/command/files/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "host/dos/errors.h"
#include "host/files/copy_temp.h"
#include "tools/command/interrupt.h"

namespace command {
namespace {

constexpr size_t kBufferSize = 1 << 20;
constexpr size_t kKernelChunk = 8 << 20;  // copied in the kernel between two looks at Ctrl-C

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // Looked at again after each short or broken write, so a slow device does not hold up Ctrl-C
    // until the whole buffer is out.
    if (InterruptPending()) return kCopyInterrupted;
    ssize_t done = write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return dos::ErrorFromErrno(errno);
    data += done;
    size -= static_cast<size_t>(done);
  }
  return 0;
}

// Copies from `in` to `out`; a stream stops at Ctrl-Z as DOS's console does.
int Pump(int in, int out, bool stopAtCtrlZ, char* buffer) {
  for (;;) {
    // A read broken off by a signal comes round to this check, so waiting for console input can
    // end too.
    if (InterruptPending()) return kCopyInterrupted;
    ssize_t got = read(in, buffer, kBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return dos::ErrorFromErrno(errno);
    if (got == 0) return 0;
    size_t size = static_cast<size_t>(got);
    bool end = false;
    if (stopAtCtrlZ) {
      for (size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\x1a') {
          // Bytes after Ctrl-Z are dropped although they were read. If it comes first, size is 0
          // and WriteAll writes nothing.
          size = i;
          end = true;
          break;
        }
      }
    }
    int error = WriteAll(out, buffer, size);
    if (error != 0 || end) return error;
  }
}

// Copies `size` bytes of a file inside the kernel where the file systems
// allow it. Returns 0 when done, 1 when the caller must copy by reading and
// writing (nothing was written then), else an error.
int KernelCopy(int in, int out, off_t size) {
  off_t copied = 0;
  while (copied < size) {
    if (InterruptPending()) return kCopyInterrupted;
    // With null offsets the call uses and advances both descriptors' own positions, so each turn
    // goes on where the last one ended and a second source lands behind the first. A 20 MiB file
    // needs at least three turns, such as 8, 8 and 4.
    ssize_t done = copy_file_range(in, nullptr, out, nullptr, kKernelChunk, 0);
    if (done == 0) return 0;  // the file was shorter than it said
    if (done > 0) {
      copied += done;
      continue;
    }
    if (errno == EINTR) continue;
    // Once bytes were copied, the same codes count as real errors, because a result of 1 promises
    // an untouched output. EXDEV, for one, means that the two files are on different file systems.
    if (copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                        errno == EOPNOTSUPP || errno == EBADF))
      return 1;
    return dos::ErrorFromErrno(errno);
  }
  return 0;
}

// A source opened for reading.
struct OpenedSource {
  int fd = -1;
  bool owned = false;   // opened here, closed here
  struct stat st = {};  // st_mode 0 for a stream
};

int OpenSource(const CopySource& source, OpenedSource& opened) {
  opened = {};
  // A stream keeps owned false and st zeroed; later steps take that as nothing to close, no stated
  // size, and no mode or time to copy.
  if (source.hostPath.empty()) {
    opened.fd = source.fd;
    return 0;
  }
  opened.fd = open(source.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (opened.fd < 0) return dos::ErrorFromErrno(errno);
  opened.owned = true;
  fstat(opened.fd, &opened.st);
  return 0;
}

void CloseSource(OpenedSource& opened) {
  // Does nothing on a record that was never opened, which CopySourcesTo relies on for source 0,
  // where its local record stays empty.
  if (opened.owned) close(opened.fd);
  opened = {};
}

// A file whose size says what it holds (not one of /proc's, which say 0).
bool HasStatedSize(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_size > 0; }

int CopyFrom(const CopySource& source, const OpenedSource& opened, int out, bool toFile,
             std::unique_ptr<char[]>& buffer) {
  // The kernel copy cannot look for Ctrl-Z, so such sources go through Pump. The value 1 stands
  // both for not tried and for not possible.
  int error = toFile && !source.stopAtCtrlZ && HasStatedSize(opened.st)
                  ? KernelCopy(opened.fd, out, opened.st.st_size)
                  : 1;
  if (error != 1) return error;
  // Made at first need and kept for the sources that follow; a copy done wholly in the kernel
  // allocates none.
  if (!buffer) buffer.reset(new char[kBufferSize]);
  return Pump(opened.fd, out, source.stopAtCtrlZ, buffer.get());
}

// Copies the sources to `out`; the first one is open already.
int CopySourcesTo(const std::vector<CopySource>& sources, OpenedSource& first, int out,
                  bool toFile) {
  std::unique_ptr<char[]> buffer;
  for (size_t i = 0; i < sources.size(); ++i) {
    OpenedSource opened;
    int error = i == 0 ? 0 : OpenSource(sources[i], opened);
    if (error == 0) error = CopyFrom(sources[i], i == 0 ? first : opened, out, toFile, buffer);
    CloseSource(opened);
    if (error != 0) return error;
  }
  return 0;
}

mode_t Umask() {
  // Reading the mask means setting it to 0 for a moment. The static does this once per process, so
  // a later change of the mask is not noticed.
  static const mode_t kMask = [] {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
  }();
  return kMask;
}

mode_t UsualMode() { return 0666 & ~Umask(); }

// With keepMode the source's bits are taken, plus owner write if clearReadOnly is set: 0444
// becomes 0644. Without keepMode an existing target's bits are kept. Otherwise, also for a stream
// with keepMode, the usual mode applies, 0644 under a mask of 022.
mode_t NewFileMode(const struct stat& first, const std::string& targetHost,
                   const CopyOptions& options) {
  struct stat info {};
  if (options.keepMode && first.st_mode != 0)
    return (first.st_mode & 07777) | (options.clearReadOnly ? S_IWUSR : 0);
  if (!options.keepMode && stat(targetHost.c_str(), &info) == 0) return info.st_mode & 07777;
  return UsualMode();
}

// A new file beside targetHost, hidden in DOS by its leading dot.
int CreateBeside(const std::string& targetHost, mode_t mode, AsideFile& aside) {
  aside.fd = host::CreateCopyTemp(FolderOf(targetHost), mode, aside.tempPath);
  return aside.fd >= 0 ? 0 : dos::ErrorFromErrno(errno);
}

void TakeTime(const struct stat& first, int fd) {
  if (first.st_mode == 0) return;
  timespec times[2] = {first.st_atim, first.st_mtim};
  futimens(fd, times);
}

}  // namespace

int WriteAside(const std::vector<CopySource>& sources, const std::string& targetHost,
               const CopyOptions& options, AsideFile& aside) {
  aside.targetHost = targetHost;
  OpenedSource first;
  // Opened before the temporary is created, so a missing source leaves nothing to clean up, and
  // its mode is known when the new file is made.
  int error = sources.empty() ? 0 : OpenSource(sources[0], first);
  if (error == 0)
    error = CreateBeside(targetHost, NewFileMode(first.st, targetHost, options), aside);
  if (error == 0) error = CopySourcesTo(sources, first, aside.fd, true);
  // Must follow the last write, which would set the modification time to now.
  if (error == 0 && options.keepTime) TakeTime(first.st, aside.fd);
  CloseSource(first);
  // The disk starts on the data at once; CommitAside waits for it.
  if (error == 0) sync_file_range(aside.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  if (error != 0 && aside.fd >= 0) DiscardAside(aside);
  return error;
}

int CommitAside(AsideFile& aside) {
  int error = 0;
  // Flushed before the rename, so that the target's name does not come to stand for data that is
  // not on the disk yet.
  if (fsync(aside.fd) != 0) error = dos::ErrorFromErrno(errno);
  if (close(aside.fd) != 0 && error == 0) error = dos::ErrorFromErrno(errno);
  aside.fd = -1;
  if (error == 0 && rename(aside.tempPath.c_str(), aside.targetHost.c_str()) != 0)
    error = dos::ErrorFromErrno(errno);
  if (error != 0) unlink(aside.tempPath.c_str());
  return error;
}

int CloseAside(AsideFile& aside) {
  int error = close(aside.fd) == 0 ? 0 : dos::ErrorFromErrno(errno);
  // Cleared even when close fails, so that DiscardAside will not close a number that may belong to
  // another file by then.
  aside.fd = -1;
  return error;
}

// A failed rename leaves the temporary in its folder; the caller removes it with DiscardAside, as
// CopyQueue::PlaceWaiting does.
int PlaceAside(AsideFile& aside) {
  return rename(aside.tempPath.c_str(), aside.targetHost.c_str()) == 0 ? 0
                                                                       : dos::ErrorFromErrno(errno);
}

void DiscardAside(AsideFile& aside) {
  // After CloseAside fd is -1, and only the unlink is left to do.
  if (aside.fd >= 0) close(aside.fd);
  aside.fd = -1;
  unlink(aside.tempPath.c_str());
}

int WriteFileFrom(const std::vector<CopySource>& sources, const std::string& targetHost,
                  const CopyOptions& options) {
  AsideFile aside;
  int error = WriteAside(sources, targetHost, options, aside);
  return error != 0 ? error : CommitAside(aside);
}

int WriteFileFrom(const std::vector<CopySource>& sources, const std::string& targetHost,
                  bool keepTime) {
  return WriteFileFrom(sources, targetHost, CopyOptions{keepTime, false, false});
}

int StreamFilesTo(const std::vector<CopySource>& sources, int fd) {
  OpenedSource first;
  int error = sources.empty() ? 0 : OpenSource(sources[0], first);
  // Passing false for toFile keeps KernelCopy out, so device output goes through Pump. The
  // descriptor stays open for the caller.
  if (error == 0) error = CopySourcesTo(sources, first, fd, false);
  CloseSource(first);
  return error;
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  // Device and inode together identify a file, so two hard links to it count as the same, and a
  // path that cannot be read gives false.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace command
