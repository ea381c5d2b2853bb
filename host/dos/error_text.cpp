/*
 * Turns a DOS error code and the path it was met on into message text. The search goes from the
 * printer's own messages to the fixed table and then to the messages that end in a drive letter.
 * HostErrorText joins the same way after mapping errno to a DOS code.
 */
#include "host/dos/error_text.h"

#include "host/dos/devices.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"

namespace dos {
namespace {

std::string DriveName(std::string_view path) {
  return std::string(1, DriveLetter(DriveOfPath(path)));
}

struct CodeText {
  int code;
  const char* text;
};

// DOS's extended error messages.
constexpr CodeText kTexts[] = {
    {kErrInvalidFunction, "Invalid function"},
    {kErrFileNotFound, kTextFileNotFound},
    {kErrPathNotFound, kTextPathNotFound},
    {kErrTooManyOpenFiles, "Too many open files"},
    {kErrAccessDenied, kTextAccessDenied},
    {kErrInvalidHandle, "Invalid handle"},
    {kErrInsufficientMemory, "Insufficient memory"},
    {kErrBadEnvironment, "Invalid Environment"},
    {kErrBadFormat, "Invalid format"},
    {kErrInvalidAccess, "Invalid function parameter"},
    {kErrInvalidDrive, kTextInvalidDrive},
    {kErrCurrentDirectory, "Attempt to remove current directory"},
    {kErrNotSameDevice, "Not same device"},
    {kErrNoMoreFiles, "No more files"},
    {kErrDiskFull, kTextInsufficientDiskSpace},
};

std::string PrinterErrorText(int code) {
  if (code == kErrPrinterOutOfPaper) return "Printer out of paper error writing device PRN";
  if (code == kErrDriveNotReady) return "Not ready error writing device PRN";
  return "Write fault error writing device PRN";
}

}  // namespace

std::string ErrorText(int code, std::string_view path) {
  // This must come before the other lookups, since a not ready error on the printer would
  // otherwise be worded as a drive's.
  if (DeviceOf(path) == Device::kPrinter &&
      (code == kErrDriveNotReady || code == kErrWriteFault || code == kErrPrinterOutOfPaper))
    return PrinterErrorText(code);
  for (const CodeText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  // A code listed in kTexts does not get this far, so a message that names its drive must stay out
  // of that table. Code 150 on a path of drive C gives "Write protect error writing drive C".
  switch (code) {
    case kErrWriteProtected:
      return kTextWriteProtected + DriveName(path);
    case kErrDriveNotReady:
      return kTextDriveNotReady + DriveName(path);
    case kErrWriteFault:
      return "Write fault error writing drive " + DriveName(path);
    case kErrReadFault:
      return "Read fault error reading drive " + DriveName(path);
    case kErrHardwareFailure:
      return kTextGeneralFailure + DriveName(path);
    // Code 0 and an out of paper error away from the printer end here too.
    default:
      return "General failure";
  }
}

std::string HostErrorText(int hostErrno, std::string_view path) {
  return ErrorText(ErrorFromErrno(hostErrno), path);
}

}  // namespace dos
