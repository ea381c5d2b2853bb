/*
 * Copies sources one after another into a descriptor through one shared buffer. For a file target
 * the descriptor is a temporary file in the target's folder, which is given its time and
 * permissions, flushed and closed before it is renamed over the target. For a device the bytes go
 * straight out. The first error ends the copying and is returned as a DOS code.
 */
#include "tools/command/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "host/dos/errors.h"

namespace command {
namespace {

constexpr size_t kBufferSize = 1 << 20;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int WriteAll(int fd, const char* data, size_t size) {
  // write may take less than it was given: if 4 of 10 bytes are taken, data moves on by 4 and 6
  // remain.
  while (size > 0) {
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
    ssize_t got = read(in, buffer, kBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return dos::ErrorFromErrno(errno);
    if (got == 0) return 0;
    size_t size = static_cast<size_t>(got);
    bool end = false;
    if (stopAtCtrlZ) {
      for (size_t i = 0; i < size; ++i) {
        // Ctrl-Z itself is not written: "ab\x1acd" is cut to size 2, and this source is not read
        // again.
        if (buffer[i] == '\x1a') {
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

int CopySourcesTo(const std::vector<CopySource>& sources, int out) {
  std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  for (const CopySource& source : sources) {
    int in = source.fd;
    if (!source.hostPath.empty()) {
      in = open(source.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
      if (in < 0) return dos::ErrorFromErrno(errno);
    }
    int error = Pump(in, out, source.stopAtCtrlZ, buffer.get());
    // Only a descriptor opened here is closed; a stream handed in stays open for its owner.
    if (!source.hostPath.empty()) close(in);
    if (error != 0) return error;
  }
  return 0;
}

mode_t NewFileMode(const std::string& targetHost) {
  struct stat info {};
  if (stat(targetHost.c_str(), &info) == 0) return info.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a new
  // file 0644.
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void TakeTime(const std::vector<CopySource>& sources, int fd) {
  struct stat info {};
  if (sources.empty() || sources[0].hostPath.empty()) return;
  if (stat(sources[0].hostPath.c_str(), &info) != 0) return;
  timespec times[2] = {info.st_atim, info.st_mtim};
  futimens(fd, times);
}

}  // namespace

int WriteFileFrom(const std::vector<CopySource>& sources, const std::string& targetHost,
                  bool keepTime) {
  std::string temp = FolderOf(targetHost) + "/.tambril-copy-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return dos::ErrorFromErrno(errno);
  int error = CopySourcesTo(sources, fd);
  if (error == 0 && keepTime) TakeTime(sources, fd);
  // mkostemp creates the file as 0600, so its permissions must be set before it takes the target's
  // name.
  if (error == 0 && fchmod(fd, NewFileMode(targetHost)) != 0) error = dos::ErrorFromErrno(errno);
  if (error == 0 && fsync(fd) != 0) error = dos::ErrorFromErrno(errno);
  if (close(fd) != 0 && error == 0) error = dos::ErrorFromErrno(errno);
  // The rename replaces the target in one step, which works only within one file system; hence the
  // temporary in the same folder.
  if (error == 0 && rename(temp.c_str(), targetHost.c_str()) != 0)
    error = dos::ErrorFromErrno(errno);
  if (error != 0) unlink(temp.c_str());
  return error;
}

int StreamFilesTo(const std::vector<CopySource>& sources, int fd) {
  return CopySourcesTo(sources, fd);
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace command
