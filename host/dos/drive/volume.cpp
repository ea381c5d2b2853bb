/*
 * Reads and writes a drive's label as an extended attribute on its root folder and derives the
 * serial number from that folder's device and inode. Nothing is cached, so GetVolume sees a label
 * as soon as SetVolumeLabel has stored it.
 */
#include "host/dos/drive/volume.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>

#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"

namespace dos {
namespace {

constexpr const char* kLabelName = "user.tambril.label";

// FNV-1a over the folder's device and inode, folded to 32 bits.
uint32_t SerialOf(const struct stat& st) {
  uint64_t hash = 1469598103934665603ull;
  for (uint64_t part : {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}) {
    for (int i = 0; i < 8; ++i) {
      // Takes the low byte first by shifting, so the result does not depend on the machine's byte
      // order.
      hash ^= (part >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

bool IsValidLabel(std::string_view label) {
  if (label.size() > kMaxLabel) return false;
  for (char c : label) {
    if (static_cast<unsigned char>(c) < 32) return false;
    for (char bad : std::string_view("*?/\\|.,;:+=[]<>\"")) {
      if (c == bad) return false;
    }
  }
  return true;
}

std::string SerialText(uint32_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", serial >> 16, serial & 0xFFFF);
  return text;
}

int GetVolume(int drive, VolumeInfo& info) {
  if (drive < 0) drive = GetCurrentDrive();
  // Cleared first, so a failed call leaves an empty label and serial 0.
  info = {};
  int error = DriveReady(drive);
  if (error != kErrNone) return SetLastError(error);
  std::string root = DriveRoot(drive);
  struct stat st;
  if (stat(root.c_str(), &st) != 0) return SetLastError(ErrorFromErrno(errno));
  info.serial = SerialOf(st);
  char text[kMaxLabel + 1] = {};
  // The label has no terminator, so the returned size gives its length. One longer than 11 bytes
  // makes getxattr fail and reads as no label.
  ssize_t size = getxattr(root.c_str(), kLabelName, text, kMaxLabel);
  if (size > 0) info.label = base::AsciiUpper(std::string_view(text, static_cast<size_t>(size)));
  return SetLastError(kErrNone);
}

int SetVolumeLabel(int drive, std::string_view label) {
  if (drive < 0) drive = GetCurrentDrive();
  int error = DriveWritable(drive);
  if (error != kErrNone) return SetLastError(error);
  std::string root = DriveRoot(drive);
  std::string upper = base::AsciiUpper(label);
  int result = upper.empty() ? removexattr(root.c_str(), kLabelName)
                             : setxattr(root.c_str(), kLabelName, upper.data(), upper.size(), 0);
  // Removing a label that was not there counts as done.
  if (result == 0 || (upper.empty() && errno == ENODATA)) return SetLastError(kErrNone);
  if (errno == EROFS) return SetLastError(kErrWriteProtected);
  return SetLastError(kErrAccessDenied);
}

}  // namespace dos
