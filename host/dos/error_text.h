// The words DOS prints for its error codes, in one table for every program
// of the system. Critical errors name their drive ("Write protect error
// writing drive C") or the printer device.
#pragma once

#include <string>
#include <string_view>

namespace dos {

inline constexpr char kTextFileNotFound[] = "File not found";
inline constexpr char kTextPathNotFound[] = "Path not found";
inline constexpr char kTextAccessDenied[] = "Access denied";
inline constexpr char kTextInvalidDrive[] = "Invalid drive specification";
inline constexpr char kTextInsufficientDiskSpace[] = "Insufficient disk space";
inline constexpr char kTextWriteProtected[] = "Write protect error writing drive ";
inline constexpr char kTextDriveNotReady[] = "Not ready reading drive ";
inline constexpr char kTextGeneralFailure[] = "General failure reading drive ";

// The message for DOS error code met on path (a DOS path or name; its drive,
// or the current drive, is the one a critical error names).
std::string ErrorText(int code, std::string_view path = "");
// The message for a host errno value, through its DOS error.
std::string HostErrorText(int hostErrno, std::string_view path = "");

}  // namespace dos
