/*
 * Finds out whether a folder takes new files by making an empty one there and removing it at once.
 * The drive's own write check comes first, so its refusal is returned before any file is made.
 */
#include "host/dos/drive/write_probe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"

namespace dos {

int ProbeWrite(std::string_view dosPath) {
  Resolved folder;
  int error = NearestFolder(dosPath, folder);
  if (error != kErrNone) return SetLastError(error);
  error = DriveWritable(folder.drive);
  if (error != kErrNone) return SetLastError(error);
  // A leading dot and a length beyond 8.3 keep the name out of DOS's reach.
  std::string base = ".tambril-probe-" + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = JoinHostPath(folder.host, base + std::to_string(attempt));
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_EXCL makes a name already present fail with EEXIST, so the next number is tried; other
    // errors end the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return SetLastError(ErrorFromErrno(errno));
    close(fd);
    unlink(path.c_str());
    return SetLastError(kErrNone);
  }
  return SetLastError(kErrAccessDenied);
}

}  // namespace dos
