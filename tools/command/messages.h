// The interpreter's own words: every message it prints, in one table, so
// that the texts users and batch files know stay the same everywhere. The
// texts of DOS errors are DOS's own table (host/dos/error_text.h).
#pragma once

#include "host/dos/error_text.h"

namespace command::msg {

// Being inline, each text is a single object shared by all source files that include this header.
inline constexpr char kBadCommand[] = "Bad command or file name";
// Texts declared as pointers are taken from the DOS error table, so a change there shows here too.
// They are not arrays, so sizeof gives the size of a pointer, not of the text.
inline constexpr const char* kFileNotFound = dos::kTextFileNotFound;
inline constexpr const char* kPathNotFound = dos::kTextPathNotFound;
inline constexpr char kInvalidDirectory[] = "Invalid directory";
inline constexpr const char* kInvalidDrive = dos::kTextInvalidDrive;
inline constexpr char kUnableToCreateDirectory[] = "Unable to create directory";
// The text spans two lines and carries its own DOS line end in the middle.
inline constexpr char kCannotRemoveDirectory[] =
    "Invalid path, not directory,\r\nor directory not empty";
inline constexpr char kDuplicateOrNotFound[] = "Duplicate file name or file not found";
inline constexpr const char* kAccessDenied = dos::kTextAccessDenied;
inline constexpr char kRequiredParameterMissing[] = "Required parameter missing";
// RunLine prints this for an empty part of a pipe and for redirections that cannot be parsed.
inline constexpr char kSyntaxError[] = "Syntax error";
inline constexpr char kLabelNotFound[] = "Label not found";
inline constexpr char kTooManyParameters[] = "Too many parameters";
inline constexpr char kInvalidParameter[] = "Invalid parameter";
inline constexpr char kInvalidSwitch[] = "Invalid switch";
// Also stands in for error 5 when an output redirection cannot be opened.
inline constexpr char kFileCreationError[] = "File creation error";
inline constexpr char kCopiedOntoItself[] = "File cannot be copied onto itself";
inline constexpr char kContentLost[] = "Content of destination lost before copy";
// Ends in a blank so that a name can follow directly.
inline constexpr char kCannotExecute[] = "Cannot execute ";
inline constexpr const char* kInsufficientDiskSpace = dos::kTextInsufficientDiskSpace;
inline constexpr char kDeleteAllQuestion[] =
    "All files in directory will be deleted! Are you sure (Y/N)?";
inline constexpr char kPressAnyKey[] = "Press any key to continue . . .";
inline constexpr char kEchoIsOn[] = "ECHO is on";
inline constexpr char kEchoIsOff[] = "ECHO is off";
inline constexpr char kNoPath[] = "No Path";
inline constexpr char kEnvironmentFull[] = "Out of environment space";
inline constexpr char kBatchFileMissing[] = "Batch file missing";
// Begins with a blank so that a count can go straight before it: 3 gives "3 file(s) copied".
inline constexpr char kFilesCopiedSuffix[] = " file(s) copied";
// The $V code of PROMPT puts this text into the prompt as well.
inline constexpr char kVersion[] = "TAMBRIL DOS Version 6.22";
inline constexpr char kNoLabel[] = " has no label";
inline constexpr const char* kDriveNotReady = dos::kTextDriveNotReady;
inline constexpr const char* kWriteProtected = dos::kTextWriteProtected;
inline constexpr const char* kGeneralFailure = dos::kTextGeneralFailure;

}  // namespace command::msg
