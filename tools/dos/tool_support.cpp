/*
 * Gives the DOS tools their common steps on top of the command interpreter's parsing, output and
 * search. A tool passes its tail through ReadArguments and the result to RefuseSwitches, which
 * prints the complaint itself, so the tool only has to return its exit code. DOS error codes
 * become messages in ErrorNaming. Nothing is kept between calls.
 */
#include "tools/dos/tool_support.h"

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/error_text.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "tools/command/files/dos_walk.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/file_param.h"
#include "tools/command/parse/wildcard_name.h"

namespace dostools {

command::Arguments ReadArguments(const std::string& tail) {
  return command::SeparateSwitches(command::SplitWords(tail, command::WordRules::kInternal));
}

bool RefuseSwitches(const ToolCall& call, const command::Arguments& args,
                    std::initializer_list<std::string_view> allowed) {
  std::string bad = command::UnknownSwitch(args, allowed);
  if (bad.empty()) return false;
  SayLine(call, msg::kInvalidSwitch + bad);
  return true;
}

void Say(const ToolCall& call, std::string_view text) { command::Say(call.streams, text); }

void SayLine(const ToolCall& call, std::string_view text) { command::SayLine(call.streams, text); }

bool IsDriveError(int code) {
  return code == dos::kErrWriteProtected || code == dos::kErrDriveNotReady ||
         code == dos::kErrInvalidDrive || code == dos::kErrHardwareFailure ||
         code == dos::kErrDiskFull;
}

std::string ErrorNaming(int code, std::string_view name) {
  std::string text = dos::ErrorText(code, name);
  // These texts stand without the added name; for the others "A.TXT" is put after a dash.
  // LabelCommand can therefore pass an empty name with kErrInvalidDrive.
  if (code >= dos::kErrWriteProtected || code == dos::kErrInvalidDrive) return text;
  return text + " - " + std::string(name);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return command::JoinDosPath(folder, name);
}

// True for the current directory of the path's drive and the folders above it. "C:\A" holds
// "C:\A\B" but not "C:\AB", whose next character is no backslash; a root such as "C:\" ends in its
// own. Letters are compared exactly, so the path must be in the form GetCurrentDir gives.
bool HoldsCurrentDirectory(const std::string& fullPath) {
  std::string current;
  dos::GetCurrentDir(dos::DriveOfPath(fullPath), current);
  return current == fullPath ||
         (current.size() > fullPath.size() && current.compare(0, fullPath.size(), fullPath) == 0 &&
          (current[fullPath.size()] == '\\' || fullPath.back() == '\\'));
}

int MatchingEntries(const std::string& folder, const std::string& pattern, uint8_t mask,
                    std::vector<dos::SearchRec>& entries) {
  int error = command::SearchEntries(InFolder(folder, pattern), mask, entries);
  // The folder itself and its parent must not reach a caller such as ExpandSource, which makes a
  // source of each entry.
  std::erase_if(entries,
                [](const dos::SearchRec& rec) { return rec.name == "." || rec.name == ".."; });
  return error;
}

}  // namespace dostools
