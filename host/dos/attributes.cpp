#include "host/dos/attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"

namespace dos {
namespace {

constexpr const char* kAttrName = "user.tambril.attr";
constexpr uint8_t kStoredBits = kAttrHidden | kAttrSystem | kAttrArchive;

std::string_view BaseName(const std::string& hostPath) {
  size_t cut = hostPath.rfind('/');
  return cut == std::string::npos ? std::string_view(hostPath)
                                  : std::string_view(hostPath).substr(cut + 1);
}

bool DotName(const std::string& hostPath) {
  std::string_view name = BaseName(hostPath);
  return name.size() > 1 && name[0] == '.' && name != "..";
}

// The stored hidden, system and archive bits; false when none are stored.
bool ReadStored(const std::string& hostPath, uint8_t& bits) {
  char text[8] = {};
  ssize_t n = getxattr(hostPath.c_str(), kAttrName, text, sizeof text - 1);
  if (n <= 0) return false;
  bits = static_cast<uint8_t>(std::strtoul(text, nullptr, 16)) & kStoredBits;
  return true;
}

uint8_t DefaultStored(bool isDir) { return isDir ? 0 : kAttrArchive; }

int WriteStored(const std::string& hostPath, uint8_t bits, bool isDir) {
  if (bits == DefaultStored(isDir)) {
    if (removexattr(hostPath.c_str(), kAttrName) != 0 && errno != ENODATA && errno != ENOTSUP)
      return errno == EROFS ? kErrWriteProtected : kErrNone;
    return kErrNone;
  }
  char text[8];
  std::snprintf(text, sizeof text, "%02X", bits);
  if (setxattr(hostPath.c_str(), kAttrName, text, 2, 0) != 0) {
    // Without extended attributes only read-only and the defaults can be kept.
    if (errno == EROFS) return kErrWriteProtected;
  }
  return kErrNone;
}

uint8_t AttrFromStat(const std::string& hostPath, const struct stat& st) {
  bool isDir = S_ISDIR(st.st_mode);
  uint8_t attr = isDir ? kAttrDirectory : 0;
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return kAttrDevice;
  if (!(st.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
  uint8_t stored = DefaultStored(isDir);
  ReadStored(hostPath, stored);
  attr |= stored;
  if (DotName(hostPath)) attr |= kAttrHidden;
  return attr;
}

}  // namespace

uint8_t HostAttr(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return 0;
  return AttrFromStat(hostPath, st);
}

uint8_t HostAttrOf(const std::string& hostPath, const struct stat& st) {
  return AttrFromStat(hostPath, st);
}

int SetHostAttr(const std::string& hostPath, uint8_t attr) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return ErrorFromErrno(errno);
  bool isDir = S_ISDIR(st.st_mode);
  mode_t mode = st.st_mode & 07777;
  mode_t wanted = attr & kAttrReadOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  if (wanted != mode && chmod(hostPath.c_str(), wanted) != 0) return ErrorFromErrno(errno);
  return WriteStored(hostPath, attr & kStoredBits, isDir);
}

void MarkArchive(const std::string& hostPath) {
  uint8_t bits = 0;
  if (ReadStored(hostPath, bits) && !(bits & kAttrArchive)) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) == 0)
      WriteStored(hostPath, bits | kAttrArchive, S_ISDIR(st.st_mode));
  }
}

int GetAttr(std::string_view path, uint8_t& attr) {
  Resolved r;
  int error = Resolve(path, true, r);
  if (error != kErrNone) return SetLastError(error);
  attr = r.device != Device::kNone ? 0 : AttrFromStat(r.host, r.st);
  return SetLastError(kErrNone);
}

int SetAttr(std::string_view path, uint8_t attr) {
  Resolved r;
  int error = Resolve(path, true, r);
  if (error != kErrNone) return SetLastError(error);
  if (r.device != Device::kNone) return SetLastError(kErrNone);
  if (r.IsRoot()) return SetLastError(kErrAccessDenied);
  error = DriveWritable(r.drive);
  if (error != kErrNone) return SetLastError(error);
  return SetLastError(SetHostAttr(r.host, attr));
}

}  // namespace dos
