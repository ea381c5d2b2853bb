/*
 * Measures space through statvfs, either for a whole drive, capped to 32 bits, or for the folder
 * nearest a DOS path, in 64 bits.
 */
#include "host/dos/drive/space.h"

#include <sys/statvfs.h>

#include <cerrno>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"

namespace dos {
namespace {

int32_t Capped(unsigned long long bytes) {
  return bytes > static_cast<unsigned long long>(kMaxSpace) ? kMaxSpace
                                                            : static_cast<int32_t>(bytes);
}

int DriveSpace(int drive, bool free, int32_t& bytes) {
  if (drive < 0) drive = GetCurrentDrive();
  int error = DriveReady(drive);
  if (error != kErrNone) return SetLastError(error);
  struct statvfs fs;
  if (statvfs(DriveRoot(drive).c_str(), &fs) != 0) return SetLastError(ErrorFromErrno(errno));
  // Free space counts the blocks open to unprivileged users, leaving out any reserve for root.
  unsigned long long blocks = free ? fs.f_bavail : fs.f_blocks;
  // Blocks are counted in f_frsize units: 1,000,000 of 4096 bytes make 4,096,000,000, which is
  // capped to 2,147,483,647.
  bytes = Capped(blocks * static_cast<unsigned long long>(fs.f_frsize));
  return SetLastError(kErrNone);
}

}  // namespace

int FreeSpace(int drive, int32_t& bytes) { return DriveSpace(drive, true, bytes); }

int DiskSize(int drive, int32_t& bytes) { return DriveSpace(drive, false, bytes); }

int FolderFreeSpace(std::string_view dosPath, int64_t& bytes) {
  Resolved folder;
  int error = NearestFolder(dosPath, folder);
  if (error != kErrNone) return SetLastError(error);
  struct statvfs fs;
  // Asks about the folder itself, as another file system may be mounted below the drive's root.
  if (statvfs(folder.host.c_str(), &fs) != 0) return SetLastError(ErrorFromErrno(errno));
  unsigned long long free = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
  bytes =
      free > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(free);
  return SetLastError(kErrNone);
}

}  // namespace dos
