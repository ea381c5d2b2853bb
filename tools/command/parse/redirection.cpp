/*
 * Opens the descriptors that redirected commands read and write, and closes them again. Device
 * names are sorted out first; other names are resolved to host files. The caller owns the
 * descriptor in an OpenedTarget and gives it back through CloseTarget, which is also the point
 * where collected printer output is printed. RememberConsole has to run before descriptors 0 and 1
 * are redirected, since CON is opened from the copies it makes.
 */
#include "tools/command/parse/redirection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"

namespace command {
namespace {

int consoleIn = 0;
int consoleOut = 1;

int OpenDevNull(int flags, OpenedTarget& target) {
  target.fd = open("/dev/null", flags | O_CLOEXEC);
  return target.fd < 0 ? dos::ErrorFromErrno(errno) : 0;
}

int DupConsole(int fd, OpenedTarget& target) {
  // A duplicate can be closed by CloseTarget without closing the console itself. Numbers from 3 up
  // keep it clear of the standard descriptors.
  target.fd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  return target.fd < 0 ? dos::ErrorFromErrno(errno) : 0;
}

// Sends the collected printer output to PRN.
int PrintCollected(int fd) {
  int handle = -1;
  int error = dos::Open("PRN", dos::kOpenWrite, handle);
  if (error != 0) return error;
  // Writing left the file offset at the end of the data, so it must go back to the start before
  // reading.
  lseek(fd, 0, SEEK_SET);
  char buffer[8192];
  ssize_t got;
  while (error == 0 && (got = read(fd, buffer, sizeof buffer)) > 0) {
    size_t done = 0;
    error = dos::Write(handle, buffer, static_cast<size_t>(got), done);
  }
  dos::Close(handle);
  return error;
}

}  // namespace

void RememberConsole() {
  consoleIn = fcntl(0, F_DUPFD_CLOEXEC, 3);
  consoleOut = fcntl(1, F_DUPFD_CLOEXEC, 3);
  // When duplicating fails, the standard descriptor itself serves as the console.
  if (consoleIn < 0) consoleIn = 0;
  if (consoleOut < 0) consoleOut = 1;
}

int ConsoleIn() { return consoleIn; }
int ConsoleOut() { return consoleOut; }

int OpenOutputTarget(std::string_view dosName, bool append, OpenedTarget& target) {
  switch (dos::DeviceOf(dosName)) {
    case dos::Device::kNul:
      return OpenDevNull(O_WRONLY, target);
    case dos::Device::kCon:
      return DupConsole(consoleOut, target);
    case dos::Device::kPrinter:
      target.fd = OpenPipeFile();
      target.toPrinter = true;
      return target.fd < 0 ? dos::kErrWriteFault : 0;
    case dos::Device::kNone:
      break;
  }
  std::string host;
  int error = dos::ResolvePath(dosName, host, false);
  if (error != 0) return error;
  error = dos::DriveWritable(dos::DriveOfPath(dosName));
  if (error != 0) return error;
  struct stat info {};
  // These checks come before open, because O_TRUNC would already have emptied an existing file. A
  // name that does not exist yet skips them.
  if (stat(host.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return dos::kErrAccessDenied;
    if (dos::HostAttr(host) & dos::kAttrReadOnly) return dos::kErrAccessDenied;
  }
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  target.fd = open(host.c_str(), flags, 0666);
  if (target.fd < 0) return dos::ErrorFromErrno(errno);
  dos::MarkArchive(host);
  return 0;
}

int OpenInputTarget(std::string_view dosName, OpenedTarget& target) {
  switch (dos::DeviceOf(dosName)) {
    case dos::Device::kNul:
      return OpenDevNull(O_RDONLY, target);
    case dos::Device::kCon:
      return DupConsole(consoleIn, target);
    case dos::Device::kPrinter:
      return dos::kErrAccessDenied;
    case dos::Device::kNone:
      break;
  }
  std::string host;
  int error = dos::ResolvePath(dosName, host, true);
  if (error != 0) return error;
  target.fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (target.fd < 0) return dos::ErrorFromErrno(errno);
  struct stat info {};
  // A directory can be opened for reading on the host, so it is only refused here, after closing
  // the descriptor again.
  if (fstat(target.fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(target.fd);
    target.fd = -1;
    return dos::kErrAccessDenied;
  }
  return 0;
}

int CloseTarget(OpenedTarget& target) {
  int error = 0;
  if (target.fd < 0) return 0;
  // Printing must come before close: the temporary file has no name any more and vanishes with its
  // last descriptor.
  if (target.toPrinter) error = PrintCollected(target.fd);
  close(target.fd);
  target.fd = -1;
  target.toPrinter = false;
  return error;
}

int OpenPipeFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/tambril-pipe-XXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  // The name is removed at once; the data lives on until the last descriptor is closed, so nothing
  // is left to clean up later.
  if (fd >= 0) unlink(pattern.c_str());
  return fd;
}

}  // namespace command
