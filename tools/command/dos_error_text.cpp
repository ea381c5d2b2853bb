/*
 * Turns a DOS error code, and the path it was met on, into message text and passes that on for
 * printing. The path decides between the printer and a drive, and supplies the letter that ends
 * the drive messages. The printer is asked about first, so a code such as drive not ready gets its
 * PRN wording before the switch can give it a drive letter. Codes without a case of their own
 * become a general failure.
 */
#include "tools/command/dos_error_text.h"

#include "host/dos/devices.h"
#include "host/dos/drives.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/messages.h"

namespace command {
namespace {

std::string DriveName(std::string_view path) {
  return std::string(1, dos::DriveLetter(dos::DriveOfPath(path)));
}

std::string PrinterErrorText(int code) {
  if (code == dos::kErrPrinterOutOfPaper) return "Printer out of paper error writing device PRN";
  if (code == dos::kErrDriveNotReady) return "Not ready error writing device PRN";
  return "Write fault error writing device PRN";
}

}  // namespace

std::string DosErrorText(int code, std::string_view path) {
  // Other codes met on the printer, such as access denied, go on to the switch and get the same
  // words as for a file.
  if (dos::DeviceOf(path) == dos::Device::kPrinter &&
      (code == dos::kErrDriveNotReady || code == dos::kErrWriteFault ||
       code == dos::kErrPrinterOutOfPaper))
    return PrinterErrorText(code);
  switch (code) {
    case dos::kErrFileNotFound:
      return msg::kFileNotFound;
    case dos::kErrPathNotFound:
      return msg::kPathNotFound;
    case dos::kErrAccessDenied:
      return msg::kAccessDenied;
    case dos::kErrTooManyOpenFiles:
      return "Too many files open";
    case dos::kErrInvalidDrive:
      return msg::kInvalidDrive;
    case dos::kErrDiskFull:
      return msg::kInsufficientDiskSpace;
    case dos::kErrWriteProtected:
      return msg::kWriteProtected + DriveName(path);
    case dos::kErrDriveNotReady:
      return msg::kDriveNotReady + DriveName(path);
    case dos::kErrHardwareFailure:
    case dos::kErrReadFault:
      return msg::kGeneralFailure + DriveName(path);
    case dos::kErrWriteFault:
      return "Write fault error writing drive " + DriveName(path);
    default:
      return "General failure";
  }
}

void ReportDosError(const Streams& streams, int code, std::string_view path) {
  SayLine(streams, DosErrorText(code, path));
}

}  // namespace command
