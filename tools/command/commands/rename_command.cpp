// REN and RENAME: a new name for a file in its own folder, or new names for
// the files a pattern matches. A wildcard target works on the host names, so
// that "REN *.TXT *.BAK" keeps each long host name's stem.
#include <cerrno>
#include <cstdio>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "tools/command/error_report.h"
#include "tools/command/files/folder_index.h"
#include "tools/command/internal_commands.h"
#include "tools/command/messages.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/switches.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

constexpr uint8_t kHiddenOrSystem = dos::kAttrHidden | dos::kAttrSystem;

// A host name that may be used as it is: a "/" would lead out of the folder, and "." and ".." are
// folders themselves.
bool IsUsableHostName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.size() <= 255 &&
         name.find('/') == std::string::npos;
}

// Errors that mean "no such file, or the new name is taken".
bool IsNameError(int error) {
  return error == dos::kErrFileNotFound || error == dos::kErrAccessDenied ||
         error == dos::kErrPathNotFound;
}

// A missing file and a name already taken share one message, so the exact cause is not shown;
// other errors are reported as they are.
void ReportRenameError(const Streams& streams, int error, const std::string& path) {
  if (IsNameError(error)) {
    SayLine(streams, msg::kDuplicateOrNotFound);
  } else {
    ReportDosError(streams, error, path);
  }
}

// Each step runs only if the one before gave no error, and the first error is the one reported.
void RenameOne(const std::string& from, const std::string& newName, const Streams& streams) {
  uint8_t attr = 0;
  int error = dos::GetAttr(from, attr);
  // A hidden or system file is treated as not there, so it keeps its name.
  if (error == 0 && (attr & kHiddenOrSystem)) error = dos::kErrFileNotFound;
  // The new name is a bare one and gets the folder of the old, so the file stays where it is.
  if (error == 0) error = dos::Rename(from, JoinDosPath(SplitDosPath(from).folder, newName));
  if (error != 0) ReportRenameError(streams, error, from);
}

void RenameMatches(const std::string& pattern, const std::string& newPattern,
                   const Streams& streams) {
  PathParts parts = SplitDosPath(pattern);
  FolderIndex index;
  // The host folder is needed because the renames below use host paths; a pattern without a folder
  // means the current one.
  int error = dos::ResolvePath(parts.folder.empty() ? "." : parts.folder, index.hostFolder, true);
  // std::rename works on the host directly and knows nothing of DOS drives, so whether the drive
  // may be written to has to be asked here.
  if (error == 0) error = dos::DriveWritable(dos::DriveOfPath(pattern));
  if (error != 0) {
    ReportRenameError(streams, error, pattern);
    return;
  }
  // The names are gathered before the first rename, or a file could turn up again under its new
  // name and be renamed twice.
  std::vector<std::string> hostNames;
  dos::SearchRec rec;
  for (error = dos::FindFirst(pattern, 0, rec); error == 0; error = dos::FindNext(rec))
    hostNames.push_back(rec.hostName);
  if (hostNames.empty()) {
    // A search that ends without any match counts as file not found, which leads to the shared
    // message for names.
    ReportRenameError(streams, error == dos::kErrNoMoreFiles ? dos::kErrFileNotFound : error,
                      pattern);
    return;
  }
  for (const std::string& hostName : hostNames) {
    std::string newName = MapWildcardName(hostName, newPattern);
    // A file that already has the wanted name is left alone without a message.
    if (newName == hostName) continue;
    std::string existing = ExistingHostName(index, newName);
    // The clash has to be found beforehand, since std::rename can replace an existing file
    // silently. If the name found belongs to the file itself, it is no clash. A refused name skips
    // this file only, and the others go on.
    if (!IsUsableHostName(newName) || (!existing.empty() && existing != hostName)) {
      SayLine(streams, msg::kDuplicateOrNotFound);
      continue;
    }
    std::string from = index.hostFolder + "/" + hostName;
    std::string to = index.hostFolder + "/" + newName;
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      // errno is read at once, before another call can change it.
      ReportRenameError(streams, dos::ErrorFromErrno(errno), pattern);
      continue;
    }
    index.loaded = false;  // names changed: read the folder again when asked
  }
}

}  // namespace

void RenameCommand(Interpreter&, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  if (!args.switches.empty()) {
    SayLine(call.streams, std::string(msg::kInvalidSwitch) + " - /" + args.switches[0]);
    return;
  }
  if (args.params.size() < 2) {
    SayLine(call.streams, msg::kRequiredParameterMissing);
    return;
  }
  if (args.params.size() > 2) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + args.params[2]);
    return;
  }
  const std::string& from = args.params[0];
  const std::string& to = args.params[1];
  // The new name may not contain a folder or a drive, because REN does not move files.
  if (to.find_first_of("\\/:") != std::string::npos) {
    SayLine(call.streams, msg::kInvalidParameter);
    return;
  }
  // A wildcard in either name is enough: with "A.TXT *.BAK" the search finds the one file, and its
  // new name is still worked out from the pattern.
  if (HasWildcards(from) || HasWildcards(to)) {
    RenameMatches(from, to, call.streams);
  } else {
    RenameOne(from, to, call.streams);
  }
}

}  // namespace command
