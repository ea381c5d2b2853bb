// DEL and ERASE: delete one file, the files a pattern matches, or all files
// of a folder after asking.
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "tools/command/error_report.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/switches.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

constexpr uint8_t kHiddenOrSystem = dos::kAttrHidden | dos::kAttrSystem;

// Errors that end the whole command rather than one file.
bool IsDriveError(int error) {
  return error == dos::kErrWriteProtected || error == dos::kErrDriveNotReady ||
         error == dos::kErrInvalidDrive || error == dos::kErrHardwareFailure;
}

// Deletes one file; false when the drive refuses all further work.
bool DeleteOne(const std::string& path, const Streams& streams, bool ask) {
  // The question shows the full path, since the name given may be relative to the current folder.
  // A "no" returns true, because it skips this file only and the loop over the matches must go on.
  if (ask) {
    std::string full;
    dos::FullPath(path, full);
    if (!AskYesNo(streams, full + ",    Delete (Y/N)?")) return true;
  }
  int error = dos::Delete(path);
  if (error == 0) return true;
  ReportDosError(streams, error, path);
  // An error of this one file is reported and the next file still gets its turn; a drive error
  // would only repeat for each file left.
  return !IsDriveError(error);
}

// Collects all names before the first delete, so that removing files cannot disturb the search
// that is still walking the folder.
void DeleteMatches(const std::string& pattern, const Streams& streams, bool ask) {
  PathParts parts = SplitDosPath(pattern);
  std::vector<std::string> names;
  dos::SearchRec rec;
  int error = dos::FindFirst(pattern, 0, rec);
  while (error == 0) {
    names.push_back(rec.name);
    error = dos::FindNext(rec);
  }
  // The last error matters only when nothing was found: plain "no match" codes get the usual
  // message, others are reported as they are.
  if (names.empty()) {
    if (error == dos::kErrNoMoreFiles || error == dos::kErrFileNotFound) {
      SayLine(streams, msg::kFileNotFound);
    } else {
      ReportDosError(streams, error, pattern);
    }
    return;
  }
  // The search gives bare names, so the folder of the pattern is put back in front of each.
  for (const std::string& name : names)
    if (!DeleteOne(JoinDosPath(parts.folder, name), streams, ask)) return;
}

}  // namespace

void DelCommand(Interpreter&, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  std::string bad = UnknownSwitch(args, {"P"});
  if (!bad.empty()) {
    SayLine(call.streams, std::string(msg::kInvalidSwitch) + " - " + bad);
    return;
  }
  if (args.params.empty()) {
    SayLine(call.streams, msg::kRequiredParameterMissing);
    return;
  }
  if (args.params.size() > 1) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + args.params[1]);
    return;
  }
  bool ask = HasSwitch(args, "P");
  std::string target = args.params[0];
  if (dos::DeviceOf(target) != dos::Device::kNone) {
    SayLine(call.streams, msg::kAccessDenied);
    return;
  }

  std::string pattern = target;
  // Without wildcards the target is a folder, which becomes a pattern for all its files ("GAMES"
  // is searched as "*.*" inside GAMES), or a single file, deleted here. A hidden or system file is
  // answered as if it were not there.
  if (!HasWildcards(target)) {
    uint8_t attr = 0;
    int error = dos::GetAttr(target, attr);
    if (error == 0 && (attr & dos::kAttrDirectory)) {
      pattern = JoinDosPath(target, "*.*");
    } else if (error == 0 && !(attr & kHiddenOrSystem)) {
      DeleteOne(target, call.streams, ask);
      return;
    } else if (error != 0 && error != dos::kErrFileNotFound) {
      ReportDosError(call.streams, error, target);
      return;
    } else {
      SayLine(call.streams, msg::kFileNotFound);
      return;
    }
  }
  // The test is on pattern, not target, so that a bare folder name also brings up the question.
  // With /P each file is asked about anyway, and the general question is left out.
  if (!ask && MatchesEverything(SplitDosPath(pattern).name) &&
      !AskYesNo(call.streams, msg::kDeleteAllQuestion + std::string(" ")))
    return;
  DeleteMatches(pattern, call.streams, ask);
}

}  // namespace command
