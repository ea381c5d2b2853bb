// MD, RD and CD, and the change of the current drive ("C:").
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/error_report.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/switches.h"

namespace command {
namespace {

// The one parameter of MD and RD; false (with the message) otherwise.
bool OneParameter(const Invocation& call, std::string& param) {
  // Checks switches first, then a missing and then a surplus parameter, so one message at most is
  // shown; param is written only on success.
  Arguments args = SeparateSwitches(call.words);
  if (!args.switches.empty()) {
    SayLine(call.streams, std::string(msg::kInvalidSwitch) + " - /" + args.switches[0]);
    return false;
  }
  if (args.params.empty()) {
    SayLine(call.streams, msg::kRequiredParameterMissing);
    return false;
  }
  if (args.params.size() > 1) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + args.params[1]);
    return false;
  }
  param = args.params[0];
  return true;
}

// True for "C:" but not for "C:\", which has a third character and is taken as an ordinary path.
bool IsDriveOnly(const std::string& word) {
  return word.size() == 2 && word[1] == ':' && dos::DriveIndex(word[0]) >= 0;
}

// Separates trouble with the drive, which is reported by its own error, from the many other causes
// that MD, RD and CD each sum up in one general message.
bool IsDriveFailure(int error) {
  return error == dos::kErrInvalidDrive || error == dos::kErrDriveNotReady ||
         error == dos::kErrWriteProtected || error == dos::kErrHardwareFailure;
}

}  // namespace

void MakeDirCommand(Interpreter&, const Invocation& call) {
  std::string path;
  if (!OneParameter(call, path)) return;
  // The new folder takes the name as typed ("MD My Games" keeps its case
  // and length on the host; DOS sees its 8.3 name).
  int error = dos::MakeDirAsTyped(path);
  if (error == 0) return;
  if (IsDriveFailure(error)) {
    ReportDosError(call.streams, error, path);
  } else {
    SayLine(call.streams, msg::kUnableToCreateDirectory);
  }
}

void RemoveDirCommand(Interpreter&, const Invocation& call) {
  std::string path;
  if (!OneParameter(call, path)) return;
  int error = dos::RemoveDir(path);
  if (error == 0) return;
  // This case has to come before the general message, which would hide that the folder is only
  // refused for being the current one. The full path is shown because the parameter may be
  // relative.
  if (error == dos::kErrCurrentDirectory) {
    std::string full;
    dos::FullPath(path, full);
    SayLine(call.streams, "Attempt to remove current directory - " + full);
  } else if (IsDriveFailure(error)) {
    ReportDosError(call.streams, error, path);
  } else {
    SayLine(call.streams, msg::kCannotRemoveDirectory);
  }
}

void ChangeDirCommand(Interpreter&, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  if (args.params.size() > 1) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + args.params[1]);
    return;
  }
  // CD without a parameter only shows the current path.
  if (args.params.empty()) {
    SayLine(call.streams, dos::CurrentPath());
    return;
  }
  const std::string& path = args.params[0];
  // "CD D:" shows the current folder of D and changes neither the folder nor the drive; it must be
  // caught before ChangeDir, which would take the word as a path.
  if (IsDriveOnly(path)) {
    std::string current;
    int error = dos::GetCurrentDir(dos::DriveIndex(path[0]), current);
    // GetCurrentDir can fail for a letter that DriveIndex accepts, so the error is checked before
    // the folder is shown.
    if (error != 0) {
      ReportDosError(call.streams, error, path);
    } else {
      SayLine(call.streams, current);
    }
    return;
  }
  int error = dos::ChangeDir(path);
  if (error == 0) return;
  if (IsDriveFailure(error)) {
    ReportDosError(call.streams, error, path);
  } else {
    SayLine(call.streams, msg::kInvalidDirectory);
  }
}

void ChangeDrive(Interpreter&, std::string_view drive, const Streams& streams) {
  // The '?' stands in for an empty text, whose first character must not be read.
  int index = dos::DriveIndex(drive.empty() ? '?' : drive[0]);
  // A negative index never reaches SetCurrentDrive; it becomes the invalid drive error, so both
  // kinds of failure are reported by the one line below.
  int error = index < 0 ? dos::kErrInvalidDrive : dos::SetCurrentDrive(index);
  if (error != 0) ReportDosError(streams, error, std::string(drive));
}

}  // namespace command
