/*
 * Gives the message for a DOS error code, with host errno values first mapped to DOS codes so that
 * both share one set of texts.
 */
#include "tools/archive/dos_error_text.h"

#include "host/dos/errors.h"

namespace archive {

std::string DosErrorText(int code) {
  switch (code) {
    case dos::kErrFileNotFound:
      return "File not found";
    case dos::kErrPathNotFound:
      return "Path not found";
    case dos::kErrTooManyOpenFiles:
      return "Too many open files";
    case dos::kErrAccessDenied:
      return "Access denied";
    case dos::kErrInvalidDrive:
      return "Invalid drive specification";
    case dos::kErrDiskFull:
      return "Disk full";
    case dos::kErrWriteProtected:
      return "Write protect error";
    case dos::kErrDriveNotReady:
      return "Drive not ready";
    default:
      // Every code without its own case lands here, even 0, so ask for a text only after a
      // failure.
      return "Hardware failure (DOS error " + std::to_string(code) + ")";
  }
}

std::string HostErrorText(int hostErrno) { return DosErrorText(dos::ErrorFromErrno(hostErrno)); }

}  // namespace archive
