/*
 * Maps host errno values to DOS codes and holds the last DOS error of the process. The value is
 * one plain variable without a lock, shared by all threads.
 */
#include "host/dos/errors.h"

#include <cerrno>

namespace dos {
namespace {

int lastError = kErrNone;

struct ErrnoCode {
  int hostErrno;
  int dosError;
};

// The one place where host errors become DOS errors.
constexpr ErrnoCode kErrnoTable[] = {
    {0, kErrNone},
    {ENOENT, kErrFileNotFound},
    {ENOTDIR, kErrPathNotFound},
    {ENAMETOOLONG, kErrPathNotFound},
    {ELOOP, kErrPathNotFound},
    {EMFILE, kErrTooManyOpenFiles},
    {ENFILE, kErrTooManyOpenFiles},
    {EACCES, kErrAccessDenied},
    {EPERM, kErrAccessDenied},
    {EEXIST, kErrAccessDenied},
    {ENOTEMPTY, kErrAccessDenied},
    {EISDIR, kErrAccessDenied},
    {EBUSY, kErrAccessDenied},
    {ETXTBSY, kErrAccessDenied},
    {EBADF, kErrInvalidHandle},
    {ENOMEM, kErrInsufficientMemory},
    {EAGAIN, kErrInsufficientMemory},
    {E2BIG, kErrBadEnvironment},
    {ENOEXEC, kErrBadFormat},
    {EINVAL, kErrInvalidFunction},
    {EXDEV, kErrNotSameDevice},
    {ENOSPC, kErrDiskFull},
    {EDQUOT, kErrDiskFull},
    {EFBIG, kErrDiskFull},
    {EROFS, kErrWriteProtected},
    {ENXIO, kErrDriveNotReady},
    {ENODEV, kErrDriveNotReady},
    {ENOMEDIUM, kErrDriveNotReady},
    {ESTALE, kErrDriveNotReady},
    {EIO, kErrHardwareFailure},
};

}  // namespace

int ErrorFromErrno(int hostErrno) {
  for (const ErrnoCode& entry : kErrnoTable) {
    if (entry.hostErrno == hostErrno) return entry.dosError;
  }
  // EPIPE, for example, has no entry above and so becomes 162.
  return kErrHardwareFailure;
}

int LastError() { return lastError; }

// Success is recorded like any other code, so a service that ends well replaces an earlier error
// with 0. Callers must read LastError before they call the next service.
int SetLastError(int code) {
  lastError = code;
  return code;
}

}  // namespace dos
