/*
 * Carries out DOS file services on host descriptors, with the descriptor number itself serving as
 * the DOS handle. Opening and creating fill an entry in openFiles, which reading, writing, seeking
 * and closing then consult for the mode and device. Services that go by name resolve the path
 * first, refuse devices and folders where these make no sense, and check the drive before they
 * change anything. Helpers in the unnamed namespace return a code, and the public functions record
 * it with SetLastError; FileExists records nothing itself. The table has no lock.
 */
#include "host/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/packed_time.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"

namespace dos {
namespace {

// What the host descriptor cannot tell about a handle. written makes Close mark the file for
// archiving, and timeSet makes it apply time once more.
struct OpenFile {
  bool used = false;
  Device device = Device::kNone;
  OpenMode mode = kOpenRead;
  std::string host;
  bool written = false;
  bool timeSet = false;
  uint32_t time = 0;
};

// Indexed by handle. Register may resize it and move the entries, so a pointer from Lookup holds
// only until the next Register.
std::vector<OpenFile> openFiles;

// Gives null for standard handles that were not opened here, which is why callers test Standard as
// well.
OpenFile* Lookup(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= openFiles.size()) return nullptr;
  return openFiles[handle].used ? &openFiles[handle] : nullptr;
}

bool Standard(int handle) { return handle >= 0 && handle <= 2; }

int Register(int fd, const OpenFile& file) {
  // With 5 entries, descriptor 7 grows the table to 8 and leaves 5 and 6 unused.
  if (static_cast<size_t>(fd) >= openFiles.size()) openFiles.resize(fd + 1);
  openFiles[fd] = file;
  openFiles[fd].used = true;
  return fd;
}

bool EndsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// Tests the permission bit itself, because the host lets root write whatever the bit says.
bool ReadOnly(const Resolved& r) { return r.exists && !(r.st.st_mode & S_IWUSR); }

int OpenDevice(const Resolved& r, OpenMode mode, int& handle) {
  int fd = -1;
  if (r.device == Device::kCon) {
    // The lowest number allowed is 3, so the copy stays clear of the standard handles, and closing
    // it leaves the standard stream open.
    fd = fcntl(mode == kOpenRead ? 0 : 1, F_DUPFD_CLOEXEC, 3);
  } else {
    // NUL, and the printer, which keeps a handle number of its own.
    fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  }
  if (fd < 0) return ErrorFromErrno(errno);
  OpenFile file;
  file.device = r.device;
  file.mode = mode;
  handle = Register(fd, file);
  return kErrNone;
}

int CreateFile(std::string_view path, int& handle, uint8_t attr, bool mustBeNew) {
  if (EndsInSeparator(path)) return kErrPathNotFound;
  Resolved r;
  int error = Resolve(path, false, r);
  if (error != kErrNone) return error;
  // A device counts as existing, so it cannot be created as new, while a plain create just opens
  // it.
  if (r.device != Device::kNone)
    return mustBeNew ? kErrAccessDenied : OpenDevice(r, kOpenReadWrite, handle);
  if (r.IsRoot() || r.IsDir()) return kErrAccessDenied;
  error = DriveWritable(r.drive);
  if (error != kErrNone) return error;
  if (r.exists && (mustBeNew || ReadOnly(r))) return kErrAccessDenied;
  // O_EXCL repeats the test in the host: a file made by another process since Resolve gives
  // EEXIST, which becomes access denied, and is not truncated.
  int flags = O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | (mustBeNew ? O_EXCL : 0);
  int fd = open(r.host.c_str(), flags, 0666);
  if (fd < 0) return ErrorFromErrno(errno);
  // This follows the open because the host checks permission only then; a file created read-only
  // can still be written through this handle.
  error = SetHostAttr(r.host, attr | kAttrArchive);
  if (error != kErrNone) {
    close(fd);
    return error;
  }
  OpenFile file;
  file.mode = kOpenReadWrite;
  file.host = r.host;
  // A new file is marked for archiving at Close even when nothing is written to it.
  file.written = true;
  handle = Register(fd, file);
  return kErrNone;
}

int OpenFileByName(std::string_view path, OpenMode mode, int& handle) {
  if (mode != kOpenRead && mode != kOpenWrite && mode != kOpenReadWrite) return kErrInvalidAccess;
  if (EndsInSeparator(path)) return kErrPathNotFound;
  Resolved r;
  int error = Resolve(path, true, r);
  if (error != kErrNone) return error;
  if (r.device != Device::kNone) return OpenDevice(r, mode, handle);
  if (r.IsDir()) return kErrAccessDenied;
  // Opening for reading skips both checks, so read-only files and files on protected drives stay
  // readable.
  if (mode != kOpenRead) {
    error = DriveWritable(r.drive);
    if (error != kErrNone) return error;
    if (ReadOnly(r)) return kErrAccessDenied;
  }
  int flags = (mode == kOpenRead ? O_RDONLY : mode == kOpenWrite ? O_WRONLY : O_RDWR) | O_CLOEXEC;
  int fd = open(r.host.c_str(), flags);
  if (fd < 0) return ErrorFromErrno(errno);
  OpenFile file;
  file.mode = mode;
  file.host = r.host;
  handle = Register(fd, file);
  return kErrNone;
}

// Repeats short writes until all is out, and done keeps the bytes moved even on an error. If 4 of
// 10 bytes go out and the next write fails with ENOSPC, the result is 39 with done 4.
int WriteAll(int fd, const char* data, size_t count, size_t& done) {
  done = 0;
  while (done < count) {
    ssize_t n = write(fd, data + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno);
    // Without this, a write that moves nothing would loop forever.
    if (n == 0) return kErrDiskFull;
    done += static_cast<size_t>(n);
  }
  return kErrNone;
}

// All or nothing: done is either count or 0. Without a write hook the printer counts as not ready.
int WritePrinter(const void* data, size_t count, size_t& done) {
  done = 0;
  PrinterHook hook = GetPrinterHook();
  if (!hook.write) return kErrDriveNotReady;
  int error = hook.write(data, count);
  if (error == kErrNone) done = count;
  return error;
}

// Sets the modification time and leaves the access time alone. A descriptor of 0 or more is used
// directly and host is ignored; a negative one selects the path.
int ApplyTime(const std::string& host, int fd, uint32_t packed) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = UnpackToHostTime(packed);
  times[1].tv_nsec = 0;
  int rc = fd >= 0 ? futimens(fd, times) : utimensat(AT_FDCWD, host.c_str(), times, 0);
  return rc == 0 ? kErrNone : ErrorFromErrno(errno);
}

int RenameFile(std::string_view from, std::string_view to) {
  // Compared before anything is resolved, so another drive is reported even when the source is
  // missing.
  if (DriveOfPath(from) != DriveOfPath(to)) return kErrNotSameDevice;
  Resolved source;
  int error = Resolve(from, true, source);
  if (error != kErrNone) return error;
  if (source.device != Device::kNone || source.IsRoot()) return kErrAccessDenied;
  if (EndsInSeparator(to)) return kErrPathNotFound;
  Resolved target;
  error = Resolve(to, false, target);
  // Code 2 is kept for a missing source, so the same code from the target becomes 3.
  if (error == kErrFileNotFound) error = kErrPathNotFound;
  if (error != kErrNone) return error;
  if (target.drive != source.drive) return kErrNotSameDevice;
  // The host's rename would silently replace an existing file, so the target must be refused here.
  if (target.exists || target.device != Device::kNone || target.IsRoot()) return kErrAccessDenied;
  error = DriveWritable(source.drive);
  if (error != kErrNone) return error;
  if (rename(source.host.c_str(), target.host.c_str()) != 0) {
    // The host gives EINVAL when a folder would move into itself; the general table would turn
    // that into invalid function.
    return errno == EINVAL ? kErrAccessDenied : ErrorFromErrno(errno);
  }
  return kErrNone;
}

int DeleteFile(std::string_view path) {
  Resolved r;
  int error = Resolve(path, true, r);
  if (error != kErrNone) return error;
  if (r.device != Device::kNone || r.IsRoot() || r.IsDir()) return kErrAccessDenied;
  error = DriveWritable(r.drive);
  if (error != kErrNone) return error;
  // Needed because unlink asks for permission on the folder and not on the file.
  if (ReadOnly(r)) return kErrAccessDenied;
  if (unlink(r.host.c_str()) != 0) return ErrorFromErrno(errno);
  return kErrNone;
}

int ResolveFile(std::string_view path, Resolved& r) {
  int error = Resolve(path, true, r);
  if (error != kErrNone) return error;
  if (r.device != Device::kNone || r.IsDir()) return kErrAccessDenied;
  return kErrNone;
}

}  // namespace

int Create(std::string_view path, int& handle, uint8_t attr) {
  return SetLastError(CreateFile(path, handle, attr, false));
}

int CreateNew(std::string_view path, int& handle, uint8_t attr) {
  return SetLastError(CreateFile(path, handle, attr, true));
}

int Open(std::string_view path, OpenMode mode, int& handle) {
  return SetLastError(OpenFileByName(path, mode, handle));
}

int Read(int handle, void* buffer, size_t count, size_t& done) {
  done = 0;
  OpenFile* file = Lookup(handle);
  if (!file && !Standard(handle)) return SetLastError(kErrInvalidHandle);
  if (file && file->mode == kOpenWrite) return SetLastError(kErrAccessDenied);
  // The printer's descriptor is the null device; reading it ends at once with done 0.
  if (file && file->device == Device::kPrinter) return SetLastError(kErrNone);
  for (;;) {
    // One successful read is enough, so done may be less than count before the end, as with a
    // terminal or pipe.
    ssize_t n = read(handle, buffer, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SetLastError(errno == EISDIR ? kErrAccessDenied : ErrorFromErrno(errno));
    done = static_cast<size_t>(n);
    return SetLastError(kErrNone);
  }
}

int Write(int handle, const void* data, size_t count, size_t& done) {
  done = 0;
  OpenFile* file = Lookup(handle);
  if (!file && !Standard(handle)) return SetLastError(kErrInvalidHandle);
  if (file && file->mode == kOpenRead) return SetLastError(kErrAccessDenied);
  if (file && file->device == Device::kPrinter)
    return SetLastError(WritePrinter(data, count, done));
  if (file && file->device == Device::kNone) file->written = true;
  // At position 100 of a 300 byte file this leaves 100 bytes; at position 500 it extends the file
  // to 500. Devices and unregistered standard handles go on to WriteAll, which does nothing for a
  // count of 0.
  if (count == 0 && file && file->device == Device::kNone) {
    // A write of nothing cuts the file at the current position, as in DOS.
    off_t at = lseek(handle, 0, SEEK_CUR);
    if (at < 0 || ftruncate(handle, at) != 0) return SetLastError(ErrorFromErrno(errno));
    return SetLastError(kErrNone);
  }
  return SetLastError(WriteAll(handle, static_cast<const char*>(data), count, done));
}

int Seek(int handle, int64_t offset, SeekFrom from, int64_t& position) {
  OpenFile* file = Lookup(handle);
  if (!file && !Standard(handle)) return SetLastError(kErrInvalidHandle);
  if (from != kSeekStart && from != kSeekCurrent && from != kSeekEnd) {
    return SetLastError(kErrInvalidFunction);
  }
  int whence = from == kSeekStart ? SEEK_SET : from == kSeekCurrent ? SEEK_CUR : SEEK_END;
  off_t at = lseek(handle, static_cast<off_t>(offset), whence);
  if (at < 0 && errno == ESPIPE) at = 0;  // devices stay at 0, as in DOS
  if (at < 0) return SetLastError(ErrorFromErrno(errno));
  // On an error position keeps the caller's value.
  position = at;
  return SetLastError(kErrNone);
}

int Close(int handle) {
  OpenFile* file = Lookup(handle);
  // Closing a standard handle that has no entry succeeds and leaves the stream open.
  if (!file) return SetLastError(Standard(handle) ? kErrNone : kErrInvalidHandle);
  // The entry is copied and cleared before the close, since the host may give the same number to
  // the next file opened.
  OpenFile closing = *file;
  *file = {};
  // Writes since SetFileTime have moved the host's time, so it is set again, while the descriptor
  // is still open.
  if (closing.timeSet) ApplyTime(closing.host, handle, closing.time);
  int rc = close(handle);
  int error = rc == 0 ? kErrNone : ErrorFromErrno(errno);
  if (closing.device == Device::kPrinter) {
    PrinterHook hook = GetPrinterHook();
    int jobError = hook.close ? hook.close() : kErrNone;
    // The host's own close error wins over the hook's.
    if (error == kErrNone) error = jobError;
  }
  if (closing.written && closing.device == Device::kNone) MarkArchive(closing.host);
  return SetLastError(error);
}

int GetFileTime(int handle, uint32_t& packed) {
  OpenFile* file = Lookup(handle);
  if (!file && !Standard(handle)) return SetLastError(kErrInvalidHandle);
  // The time set is answered from the entry, because later writes change the host's time until
  // Close restores it.
  if (file && file->timeSet) {
    packed = file->time;
    return SetLastError(kErrNone);
  }
  struct stat st;
  if (fstat(handle, &st) != 0) return SetLastError(ErrorFromErrno(errno));
  packed = PackHostTime(st.st_mtim.tv_sec);
  return SetLastError(kErrNone);
}

int SetFileTime(int handle, uint32_t packed) {
  OpenFile* file = Lookup(handle);
  if (!file) return SetLastError(kErrInvalidHandle);
  // Devices keep no time, so the call succeeds without effect.
  if (file->device != Device::kNone) return SetLastError(kErrNone);
  file->timeSet = true;
  file->time = packed;
  return SetLastError(ApplyTime(file->host, handle, packed));
}

int GetFileTimeByName(std::string_view path, uint32_t& packed) {
  Resolved r;
  int error = ResolveFile(path, r);
  if (error == kErrNone) packed = PackHostTime(r.st.st_mtim.tv_sec);
  return SetLastError(error);
}

int SetFileTimeByName(std::string_view path, uint32_t packed) {
  Resolved r;
  int error = ResolveFile(path, r);
  if (error == kErrNone) error = DriveWritable(r.drive);
  if (error == kErrNone) error = ApplyTime(r.host, -1, packed);
  return SetLastError(error);
}

int GetFileSize(std::string_view path, int32_t& size) {
  Resolved r;
  int error = ResolveFile(path, r);
  if (error == kErrNone)
    size = r.st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(r.st.st_size);
  return SetLastError(error);
}

int Rename(std::string_view from, std::string_view to) {
  return SetLastError(RenameFile(from, to));
}

int Delete(std::string_view path) { return SetLastError(DeleteFile(path)); }

bool FileExists(std::string_view path) {
  Resolved r;
  if (Resolve(path, true, r) != kErrNone) return false;
  // A folder gives false, as does anything else that is neither a device nor a regular file.
  return r.device != Device::kNone || (r.exists && S_ISREG(r.st.st_mode));
}

}  // namespace dos
