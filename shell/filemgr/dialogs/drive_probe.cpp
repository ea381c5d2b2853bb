/*
 * Checks the form of a target first, then completes it and lets a DOS write probe decide; the
 * report mode chooses only the message, never the result.
 */
#include "shell/filemgr/dialogs/drive_probe.h"

#include "host/dos/drive/write_probe.h"
#include "host/dos/errors.h"
#include "shell/filemgr/dialogs/messages.h"

namespace filemgr {

bool IsInvalidTarget(const std::string& target) {
  if (target.empty() || target[0] == ':' || target[0] == '\\') return true;
  // Searching from index 2 lets the colon of C: pass, but not a later one.
  if (target.find(':', 2) != std::string::npos) return true;
  return target.find("\\\\") != std::string::npos;
}

std::string CompleteTarget(const std::string& basePath, const std::string& target) {
  if (target.size() >= 2 && target[1] == ':') return target;
  return basePath + target;
}

bool CheckDriveWritable(ProbeReport report, const std::string& basePath,
                        const std::string& target) {
  if (IsInvalidTarget(target)) {
    if (report != ProbeReport::kQuiet) ShowTwoLineMessage("Unable To Access Drive", target);
    return false;
  }
  std::string full = CompleteTarget(basePath, target);
  int error = dos::ProbeWrite(full);
  if (error == dos::kErrNone) return true;
  // Of the probe's errors, quiet mode hides only a path not found; any other still gets its drive
  // message.
  if (error == dos::kErrPathNotFound && report == ProbeReport::kQuiet) return false;
  if (error == dos::kErrPathNotFound && report == ProbeReport::kFull) {
    ShowTwoLineMessage("Unable To Access Drive", full);
  } else {
    ShowDriveMessage(error, full);
  }
  return false;
}

}  // namespace filemgr
