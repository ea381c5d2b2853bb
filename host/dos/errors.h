// DOS error codes and the one table that turns host errors into them. Every
// DOS service of this folder returns one of these codes (0 = success) and
// records it as the last DOS error, as DOS does.
#pragma once

namespace dos {

constexpr int kErrNone = 0;
constexpr int kErrInvalidFunction = 1;
constexpr int kErrFileNotFound = 2;
constexpr int kErrPathNotFound = 3;
constexpr int kErrTooManyOpenFiles = 4;
constexpr int kErrAccessDenied = 5;  // also: exists already, directory not empty
constexpr int kErrInvalidHandle = 6;
constexpr int kErrInsufficientMemory = 8;
constexpr int kErrBadEnvironment = 10;
constexpr int kErrBadFormat = 11;
constexpr int kErrInvalidAccess = 12;
constexpr int kErrInvalidDrive = 15;
constexpr int kErrCurrentDirectory = 16;  // removing the current directory
constexpr int kErrNotSameDevice = 17;     // rename across drives
constexpr int kErrNoMoreFiles = 18;
constexpr int kErrDiskFull = 39;
// Critical errors, numbered as 150 + the critical error code.
constexpr int kErrWriteProtected = 150;
constexpr int kErrDriveNotReady = 152;
constexpr int kErrPrinterOutOfPaper = 159;
constexpr int kErrWriteFault = 160;
constexpr int kErrReadFault = 161;
constexpr int kErrHardwareFailure = 162;

// The DOS error for a host errno value (ENOENT 2, ENOTDIR 3, EMFILE 4, EACCES
// and EEXIST and ENOTEMPTY 5, EROFS 150, ENOSPC 39, EIO 162, ...). Unknown
// host errors count as hardware failure.
int ErrorFromErrno(int hostErrno);

// The code of the last DOS service called in this process.
int LastError();
// Records code as the last DOS error and returns it, so that a service can
// end with `return SetLastError(code);`.
int SetLastError(int code);

}  // namespace dos
