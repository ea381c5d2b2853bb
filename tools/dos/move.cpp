// MOVE: moves files to another folder or drive, or renames a file or a
// folder. A move within one file system is a rename; between file systems
// the file is copied aside, put in place once whole on the disk, and only
// then is the source deleted.
//
//   MOVE [/Y | /-Y] [drive:][path]filename[,[drive:][path]filename[...]]
//        destination
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/drive/drives.h"
#include "host/dos/error_text.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "tools/command/files/file_copy.h"
#include "tools/command/files/folder_index.h"
#include "tools/command/files/overwrite_question.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/file_param.h"
#include "tools/command/parse/wildcard_name.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr char kMultipleToOne[] = "Cannot move multiple files to a single file";
constexpr char kIntoItself[] = "Cannot move a directory into itself";
constexpr char kFolderToOtherDrive[] = "Cannot move a directory to another drive";
constexpr char kCurrentDirectory[] = "Cannot move the current directory";

// One thing to move. The DOS path is for messages and the check of the current directory, the host
// path for the file calls, and hostName for the name it gets inside a destination folder.
struct Source {
  std::string dosPath;  // full DOS path
  std::string host;
  std::string hostName;
  bool folder = false;
};

std::string BaseName(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives ".", so the result can
// always be opened or joined as a folder.
std::string FolderOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

// A path that realpath cannot resolve comes back unchanged, so the comparisons in MoveFolder then
// go by the text as given.
std::string RealPath(const std::string& host) {
  char buffer[PATH_MAX];
  return realpath(host.c_str(), buffer) ? std::string(buffer) : host;
}

// The sources a parameter stands for; 0 or the DOS error.
int ExpandSource(const std::string& param, std::vector<Source>& sources) {
  if (!command::HasWildcards(param)) {
    dos::Resolved r;
    int error = dos::Resolve(param, true, r);
    if (error != 0) return error;
    // A device has no file to move, and a root has no name of its own in a parent folder that a
    // rename could change.
    if (r.device != dos::Device::kNone || r.IsRoot()) return dos::kErrAccessDenied;
    sources.push_back({dos::CanonicalPath(r), r.host, r.hostName, r.IsDir()});
    return 0;
  }
  command::FileParam named;
  int error = command::ReadFileParam(param, named);
  std::vector<dos::SearchRec> entries;
  if (error == 0) error = MatchingEntries(named.folder, named.pattern, 0, entries);
  if (error != 0) return error;
  std::string hostFolder;
  dos::ResolvePath(named.folder, hostFolder, true);
  // Matches are taken as files (folder is false), so Move sends them to MoveFile. A host folder
  // "/" already ends in its slash and must not get a second one.
  for (const dos::SearchRec& rec : entries)
    sources.push_back({InFolder(named.folder, rec.name),
                       hostFolder == "/" ? "/" + rec.hostName : hostFolder + "/" + rec.hostName,
                       rec.hostName, false});
  // A pattern that matches nothing is an error here, so the caller can count on at least one new
  // source after a 0.
  return entries.empty() ? dos::kErrFileNotFound : 0;
}

// Filled once by ReadDestination and shared by the whole run; TargetOf adds to the index as names
// are given out.
struct Destination {
  bool folder = false;  // an existing folder the sources go into
  std::string dosPath;  // full DOS path
  std::string host;     // the folder, or the new name
  command::FolderIndex index;
};

int ReadDestination(const std::string& param, Destination& dest) {
  dos::Resolved r;
  int error = dos::Resolve(param, false, r);
  if (error != 0) return error;
  if (r.device != dos::Device::kNone) return dos::kErrAccessDenied;
  // A path that is no folder leaves this false, and host is then the new name for a single source.
  dest.folder = r.IsDir();
  dest.dosPath = dos::CanonicalPath(r);
  dest.host = r.host;
  dest.index.hostFolder = r.host;
  // The drive is checked last and its error becomes the result, so MoveCommand stops on it before
  // the first source is touched.
  return dos::DriveWritable(r.drive);
}

// Moves the sources of one command one by one, with a single overwrite question for all of them.
// It keeps references to the call and the destination, so both must outlive it.
class MoveRun {
 public:
  MoveRun(const ToolCall& call, Destination& dest, command::OverwriteQuestion question)
      : call_(call), dest_(dest), question_(question) {}

  // A problem is shown in the source's line and remembered for the exit code, but does not keep
  // the next sources from being tried.
  void Move(const Source& source) {
    std::string target = TargetOf(source);
    Outcome outcome = source.folder ? MoveFolder(source, target) : MoveFile(source, target);
    // Skipped means a declined overwrite or an interrupted copy: no line is shown and failed_
    // stays unset. MoveCommand finds the interrupt by its own check.
    if (outcome.skipped) return;
    SayLine(call_, base::AsciiLower(source.dosPath) + " => " +
                       base::AsciiLower(ShownTarget(source, target)) + " [" +
                       (outcome.problem.empty() ? std::string("ok") : outcome.problem) + "]");
    if (!outcome.problem.empty()) failed_ = true;
  }

  bool failed() const { return failed_; }

 private:
  // The host path the source goes to.
  std::string TargetOf(const Source& source) {
    if (!dest_.folder) return dest_.host;
    // A name found in the index is used in place of the source's own. A new one is added at once,
    // so that a later source looking for it in this run finds it without the folder being read
    // again.
    std::string name = command::ExistingHostName(dest_.index, source.hostName);
    if (name.empty()) {
      command::AddToIndex(dest_.index, source.hostName);
      name = source.hostName;
    }
    return dest_.host == "/" ? "/" + name : dest_.host + "/" + name;
  }

  struct Outcome {
    std::string problem;  // empty when the move was made
    bool skipped = false;
  };

  // The DOS path of the target: its name in the target folder, or (when it
  // is not there) the source's name.
  std::string ShownTarget(const Source& source, const std::string& target) const {
    // Called before a move for the overwrite question and after it for the result line, so the
    // target may or may not exist yet. With no name from the folder, the last part of the source's
    // path serves: "C:\DOS\A.TXT" gives "A.TXT".
    if (!dest_.folder) return dest_.dosPath;
    std::string dosName = dos::DosNameOf(FolderOf(target), BaseName(target));
    if (dosName.empty()) dosName = source.dosPath.substr(source.dosPath.rfind('\\') + 1);
    return InFolder(dest_.dosPath, dosName);
  }

  static Outcome Problem(int error) { return {dos::ErrorText(error)}; }
  static Outcome Problem(const char* text) { return {text}; }

  Outcome MoveFolder(const Source& source, const std::string& target) {
    // Also refuses a folder above the current one, since the rename would take the current
    // directory's path away under the session.
    if (HoldsCurrentDirectory(source.dosPath)) return Problem(kCurrentDirectory);
    struct stat st;
    // rename would silently replace an empty folder of that name, so any existing entry is refused
    // first. lstat also sees a link whose target is gone.
    if (lstat(target.c_str(), &st) == 0) return Problem(dos::kErrAccessDenied);
    std::string realSource = RealPath(source.host);
    std::string realParent = RealPath(FolderOf(target));
    // Real paths are compared, since a link could hide that the target lies inside the source. The
    // target does not exist yet, so its parent stands for it. The added slash keeps "/c/ab" from
    // counting as inside "/c/a".
    if (realParent == realSource || realParent.rfind(realSource + "/", 0) == 0)
      return Problem(kIntoItself);
    if (rename(source.host.c_str(), target.c_str()) == 0) return {};
    // A folder is not copied between file systems; only MoveFile has that second way.
    if (errno == EXDEV) return Problem(kFolderToOtherDrive);
    // rename itself reports a move into the folder's own subtree this way, which covers what the
    // comparison above did not catch.
    if (errno == EINVAL) return Problem(kIntoItself);
    return Problem(dos::ErrorFromErrno(errno));
  }

  Outcome MoveFile(const Source& source, const std::string& target) {
    struct stat st;
    bool exists = stat(target.c_str(), &st) == 0;
    // Must come before the rename: for two hard links to one file, rename does nothing and still
    // reports success, and the move would be shown as made.
    if (exists && command::SameHostFile(source.host, target))
      return Problem("File cannot be copied onto itself");
    // rename asks for rights on the folder, not on the file it replaces, so a read-only target
    // would be lost without this check. It precedes the question, so nobody is asked about a file
    // that is refused anyway.
    if (exists &&
        (S_ISDIR(st.st_mode) ||
         (dos::HostAttr(target) & (dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem))))
      return Problem(dos::kErrAccessDenied);
    if (exists && !command::MayOverwrite(question_, call_.streams,
                                         base::AsciiLower(ShownTarget(source, target))))
      return {{}, true};
    // Replaces an existing target in one step: the name leads to the old file or the new one at
    // any moment.
    if (rename(source.host.c_str(), target.c_str()) == 0) return {};
    // Other errors end the move here; only a different file system leads to the copy.
    if (errno != EXDEV) return Problem(dos::ErrorFromErrno(errno));
    return CopyThenDelete(source, target);
  }

  // Between file systems: the target is whole on the disk, with the
  // source's date, permissions and attributes, before the source goes.
  Outcome CopyThenDelete(const Source& source, const std::string& target) {
    uint8_t attr = dos::HostAttr(source.host);
    int error = command::WriteFileFrom({{source.host, -1, false}}, target,
                                       command::CopyOptions{true, true, false});
    if (error == command::kCopyInterrupted) return {{}, true};
    if (error != 0) return Problem(error);
    dos::SetHostAttr(target, attr);
    // The new name must be on the disk before the source is unlinked; after a power failure the
    // deletion could otherwise have lasted and the new entry not.
    SyncFolder(FolderOf(target));
    // When this fails both files exist: the copy stays and the move is reported as a problem.
    if (unlink(source.host.c_str()) != 0) return Problem(dos::ErrorFromErrno(errno));
    SyncFolder(FolderOf(source.host));
    return {};
  }

  // Writes a folder's entries to the disk, as fsync on a file does not promise that for its name.
  // A folder that cannot be opened is passed over.
  static void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
  }

  const ToolCall& call_;
  Destination& dest_;
  command::OverwriteQuestion question_;
  bool failed_ = false;
};

}  // namespace

int MoveCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  if (RefuseSwitches(call, args, {"Y", "-Y"})) return 1;
  if (args.params.size() < 2) {
    SayLine(call, msg::kRequiredParameterMissing);
    return 1;
  }
  std::vector<Source> sources;
  bool wildcards = false;
  // The last parameter is the destination: of three, 0 and 1 are sources. All are expanded before
  // the first move, so a wrong name in any of them ends the command with nothing moved.
  for (size_t i = 0; i + 1 < args.params.size(); ++i) {
    const std::string& param = args.params[i];
    wildcards = wildcards || command::HasWildcards(param);
    int error = ExpandSource(param, sources);
    if (error != 0) {
      SayLine(call, error == dos::kErrFileNotFound || error == dos::kErrPathNotFound
                        ? msg::kFileNotFoundNamed + base::AsciiUpper(param)
                        : ErrorNaming(error, base::AsciiUpper(param)));
      return 1;
    }
  }
  Destination dest;
  const std::string& destParam = args.params.back();
  int error = ReadDestination(destParam, dest);
  if (error != 0) {
    SayLine(call, ErrorNaming(error, base::AsciiUpper(destParam)));
    return 1;
  }
  // A wildcard needs a folder even when it matched one file, so the result does not hang on how
  // many files happen to match.
  if (!dest.folder && (sources.size() > 1 || wildcards)) {
    SayLine(call, kMultipleToOne);
    return 1;
  }
  MoveRun run(call, dest, command::OverwritePolicy(call.env, args.switches));
  for (const Source& source : sources) {
    // Stops between two sources; those already moved stay moved.
    if (command::InterruptPending()) return 1;
    run.Move(source);
  }
  // The interrupt is asked for once more because the last move may have been the one it stopped.
  return run.failed() || command::InterruptPending() ? 1 : 0;
}

}  // namespace dostools
