/*
 * Translates between DOS attribute bytes and what a host file can hold: its type, its owner write
 * bit, a leading dot in its name and one small extended attribute. Reads meet in AttrFrom, which
 * takes a status already read and a callable for the stored bits, so lookups by path and by folder
 * descriptor follow the same rules. Writes go through SetHostAttr, which settles the mode first
 * and then hands the other bits to WriteStored. GetAttr and SetAttr put DOS path resolution and
 * the last-error report around these.
 */
#include "host/dos/attributes.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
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
  // The size test drops "." and the last test drops "..", so the two folder links do not count as
  // hidden, while ".profile" does.
  return name.size() > 1 && name[0] == '.' && name != "..";
}

// Leaves bits untouched on failure, which AttrFrom relies on to keep its default. The text is
// hexadecimal and masked to the three storable bits, so "27" gives 0x26.
bool ParseStored(const char* text, ssize_t length, uint8_t& bits) {
  if (length <= 0) return false;
  bits = static_cast<uint8_t>(std::strtoul(text, nullptr, 16)) & kStoredBits;
  return true;
}

// The stored hidden, system and archive bits; false when none are stored.
bool ReadStored(const std::string& hostPath, uint8_t& bits) {
  // The zeroed buffer with one byte held back keeps the text terminated for strtoul. A value
  // longer than 7 bytes makes getxattr fail and counts as not stored.
  char text[8] = {};
  return ParseStored(text, getxattr(hostPath.c_str(), kAttrName, text, sizeof text - 1), bits);
}

// The same for an entry named from its folder's descriptor: the kernel's
// getxattrat looks up one name rather than the whole path. Kernels without
// it are asked by path.
#if defined(SYS_getxattrat)
constexpr long kGetXattrAt = SYS_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long kGetXattrAt = 464;
#else
constexpr long kGetXattrAt = -1;
#endif

struct XattrArgs {  // the kernel's struct xattr_args
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};

bool ReadStoredAt(int folderFd, const char* name, const std::string& hostPath, uint8_t& bits) {
  static std::atomic<bool> missing = kGetXattrAt < 0;  // walks read on several threads
  if (!missing) {
    char text[8] = {};
    XattrArgs args{reinterpret_cast<uintptr_t>(text), sizeof text - 1, 0};
    long n = syscall(kGetXattrAt, folderFd, name, 0, kAttrName, &args, sizeof args);
    // ENODATA is a full answer: n is -1, ParseStored reports nothing stored, and the path is not
    // asked as well.
    if (n >= 0 || errno == ENODATA) return ParseStored(text, n, bits);
    // Any other answer (a kernel or filter that refuses the call, a file
    // system without attributes) is left to the path's.
    missing = errno == ENOSYS || errno == EPERM;
  }
  return ReadStored(hostPath, bits);
}

uint8_t DefaultStored(bool isDir) { return isDir ? 0 : kAttrArchive; }

int WriteStored(const std::string& hostPath, uint8_t bits, bool isDir) {
  if (bits == DefaultStored(isDir)) {
    // Default bits are kept as no attribute at all, so 0x20 on a file or 0 on a folder removes the
    // entry. An entry already absent is no error.
    if (removexattr(hostPath.c_str(), kAttrName) != 0 && errno != ENODATA && errno != ENOTSUP)
      return errno == EROFS ? kErrWriteProtected : kErrNone;
    return kErrNone;
  }
  char text[8];
  // Hidden plus archive, 0x22, becomes "22". Two characters are stored without a terminator; the
  // readers' zeroed buffers supply it.
  std::snprintf(text, sizeof text, "%02X", bits);
  if (setxattr(hostPath.c_str(), kAttrName, text, 2, 0) != 0) {
    // Without extended attributes only read-only and the defaults can be kept.
    if (errno == EROFS) return kErrWriteProtected;
  }
  return kErrNone;
}

// The attributes of a status read, the stored bits read by readStored.
template <typename ReadBits>
uint8_t AttrFrom(const std::string& hostPath, const struct stat& st, ReadBits readStored) {
  bool isDir = S_ISDIR(st.st_mode);
  uint8_t attr = isDir ? kAttrDirectory : 0;
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return kAttrDevice;
  if (!(st.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
  uint8_t stored = DefaultStored(isDir);
  // The result can be ignored because stored keeps its default when nothing is read. A file ".cfg"
  // of mode 0444 without a stored value gives 0x01 | 0x20 | 0x02 = 0x23.
  readStored(stored);
  attr |= stored;
  if (DotName(hostPath)) attr |= kAttrHidden;
  return attr;
}

uint8_t AttrFromStat(const std::string& hostPath, const struct stat& st) {
  return AttrFrom(hostPath, st, [&](uint8_t& bits) { ReadStored(hostPath, bits); });
}

}  // namespace

uint8_t HostAttr(const std::string& hostPath) {
  struct stat st;
  // A failed stat gives 0, the same value as a plain writable file with no flags, so callers
  // cannot tell the two apart.
  if (stat(hostPath.c_str(), &st) != 0) return 0;
  return AttrFromStat(hostPath, st);
}

uint8_t HostAttrOf(const std::string& hostPath, const struct stat& st) {
  return AttrFromStat(hostPath, st);
}

uint8_t HostAttrAt(int folderFd, const char* name, const std::string& hostPath,
                   const struct stat& st) {
  return AttrFrom(hostPath, st,
                  [&](uint8_t& bits) { ReadStoredAt(folderFd, name, hostPath, bits); });
}

int SetHostAttr(const std::string& hostPath, uint8_t attr) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return ErrorFromErrno(errno);
  bool isDir = S_ISDIR(st.st_mode);
  mode_t mode = st.st_mode & 07777;
  // Setting and clearing are not mirror images: 0664 becomes 0444, but clearing read-only then
  // gives 0644, as the group's bit is not remembered.
  mode_t wanted = attr & kAttrReadOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  if (wanted != mode && chmod(hostPath.c_str(), wanted) != 0) return ErrorFromErrno(errno);
  return WriteStored(hostPath, attr & kStoredBits, isDir);
}

void MarkArchive(const std::string& hostPath) {
  uint8_t bits = 0;
  // With nothing stored, a file already reads as archive, so there is nothing to write. A stored
  // "02" becomes "22", and a stored "00" on a file reaches the default 0x20, so WriteStored
  // removes the entry.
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
  // Setting attributes on a device succeeds without touching the host.
  if (r.device != Device::kNone) return SetLastError(kErrNone);
  if (r.IsRoot()) return SetLastError(kErrAccessDenied);
  error = DriveWritable(r.drive);
  if (error != kErrNone) return SetLastError(error);
  return SetLastError(SetHostAttr(r.host, attr));
}

}  // namespace dos
