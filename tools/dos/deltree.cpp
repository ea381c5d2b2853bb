// DELTREE: deletes folders with all their files and folders, and files,
// whatever their attributes, after asking for each unless /Y.
//
//   DELTREE [/Y] [drive:]path [[drive:]path[...]]
//
// A name may hold wildcards. A link is deleted itself, never what it points
// to. The current directory of a drive, and a drive's root, are not deleted.
#include <cstring>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "tools/command/files/dos_walk.h"
#include "tools/command/files/tree_removal.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/wildcard_name.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr uint8_t kAllEntries = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;
constexpr char kCurrentDirectory[] = "Attempt to remove current directory - ";

struct Target {
  std::string shown;  // as the question names it
  std::string dosPath;
  bool folder = false;
};

// The entries a parameter names: itself, or the matches of its wildcards.
std::vector<Target> TargetsOf(const std::string& param) {
  std::vector<Target> targets;
  if (!command::HasWildcards(param)) {
    uint8_t attr = 0;
    if (dos::GetAttr(param, attr) == 0)
      targets.push_back({param, param, bool(attr & dos::kAttrDirectory)});
    return targets;
  }
  command::PathParts parts = command::SplitDosPath(param);
  std::vector<dos::SearchRec> entries;
  command::SearchEntries(param, kAllEntries, entries);
  for (const dos::SearchRec& rec : entries) {
    if (rec.name == "." || rec.name == "..") continue;
    std::string path = command::JoinDosPath(parts.folder, rec.name);
    targets.push_back({path, path, bool(rec.attr & dos::kAttrDirectory)});
  }
  return targets;
}

bool Confirm(const ToolCall& call, const Target& target, bool ask) {
  if (!ask) return true;
  std::string question =
      target.folder ? "Delete directory \"" + target.shown + "\" and all its subdirectories? [yn] "
                    : "Delete file \"" + target.shown + "\"? [yn] ";
  return command::AskKey(call.streams, question, "YN") == 'Y';
}

// Deletes one entry; false when the drive refuses further work.
bool DeleteTarget(const ToolCall& call, const Target& target, bool ask, bool& failed) {
  dos::Resolved resolved;
  int error = dos::Resolve(target.dosPath, true, resolved);
  std::string full = error == 0 ? dos::CanonicalPath(resolved) : target.dosPath;
  if (error == 0 && resolved.IsRoot()) error = dos::kErrAccessDenied;
  if (error == 0) error = dos::DriveWritable(resolved.drive);
  if (error == 0 && target.folder && HoldsCurrentDirectory(full)) {
    SayLine(call, kCurrentDirectory + full);
    failed = true;
    return true;
  }
  if (error != 0) {
    SayLine(call, ErrorNaming(error, full));
    failed = true;
    return !IsDriveError(error);
  }
  if (!Confirm(call, target, ask) || command::InterruptPending()) return true;
  SayLine(call, "Deleting " + target.shown + "...");
  std::vector<command::RemovalProblem> problems;
  if (command::RemoveHostTree(resolved.host, problems)) return true;
  failed = true;
  for (const command::RemovalProblem& problem : problems) {
    std::string dosPath;
    if (dos::HostToDosPath(problem.hostPath, dosPath) != 0) dosPath = problem.hostPath;
    SayLine(call, ErrorNaming(problem.error, dosPath));
  }
  return true;
}

}  // namespace

int DeltreeCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  if (RefuseSwitches(call, args, {"Y"})) return 1;
  if (args.params.empty()) {
    SayLine(call, msg::kRequiredParameterMissing);
    return 1;
  }
  bool ask = !command::HasSwitch(args, "Y");
  bool failed = false;
  for (const std::string& param : args.params) {
    for (const Target& target : TargetsOf(param)) {
      if (command::InterruptPending()) return 1;
      if (!DeleteTarget(call, target, ask, failed)) return 1;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace dostools
