// XCOPY: copies files, and with /S and /E whole trees, keeping their host
// names and dates; every file is written aside and put in place only once
// it is whole on the disk (tools/command/files/copy_queue.h).
//
//   XCOPY source [destination] [/A | /M] [/D:date] [/P] [/S [/E]] [/V] [/W]
//         [/Y | /-Y]
//
// Exit codes: 0 files were copied, 1 no file was found to copy, 2 Ctrl-C
// ended it, 4 a mistake on the command line, a missing path or drive or too
// little room, 5 an error writing the disk.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/error_text.h"
#include "host/dos/errors.h"
#include "host/dos/packed_time.h"
#include "host/dos/path.h"
#include "tools/command/commands/date_text.h"
#include "tools/command/files/copy_queue.h"
#include "tools/command/files/dos_walk.h"
#include "tools/command/files/folder_index.h"
#include "tools/command/files/overwrite_question.h"
#include "tools/command/interrupt.h"
#include "tools/command/line_writer.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/file_param.h"
#include "tools/command/parse/wildcard_name.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr int kCopied = 0;
constexpr int kNothingFound = 1;
constexpr int kInterrupted = 2;
constexpr int kCannotStart = 4;
constexpr int kWriteError = 5;

constexpr char kCyclic[] = "Cannot perform a cyclic copy";
constexpr char kInvalidDate[] = "Invalid date";
constexpr char kReading[] = "Reading source file(s)...";
constexpr char kPressKey[] = "Press any key to begin copying file(s)";
constexpr char kOntoItself[] = "File cannot be copied onto itself";
constexpr char kCannotCreateDirectory[] = "Unable to create directory";

struct XcopyOptions {
  bool archiveOnly = false;   // /A
  bool clearArchive = false;  // /M
  bool sinceGiven = false;    // /D:date
  uint32_t since = 0;         // packed date, time 00:00
  bool ask = false;           // /P
  bool subdirs = false;       // /S
  bool empty = false;         // /E
  bool waitFirst = false;     // /W
};

// The target: one file, or a folder the tree goes into.
struct Destination {
  bool isFile = false;
  std::string hostFile;    // isFile
  std::string hostFolder;  // !isFile, may not exist yet
  std::string dosFolder;   // !isFile: full DOS path
};

// A file copied, remembered until it is known to be in place.
struct Copied {
  std::string sourceHost;
  std::string shown;
};

// The switches that only turn something on.
bool* FlagOf(const std::string& name, XcopyOptions& options) {
  if (name == "A") return &options.archiveOnly;
  if (name == "M") return &options.clearArchive;
  if (name == "P") return &options.ask;
  if (name == "S") return &options.subdirs;
  if (name == "W") return &options.waitFirst;
  return nullptr;
}

// Reads /D:date; false when the date is none.
bool ReadSince(const std::string& date, XcopyOptions& options) {
  int year, month, day;
  if (!command::ReadDate(date, year, month, day)) return false;
  options.sinceGiven = true;
  options.since = dos::PackTime({year, month, day, 0, 0, 0});
  return true;
}

bool ReadSwitches(const ToolCall& call, const command::Arguments& args, XcopyOptions& options) {
  for (const std::string& sw : args.switches) {
    if (bool* flag = FlagOf(sw, options)) {
      *flag = true;
    } else if (sw == "E") {
      options.empty = options.subdirs = true;
    } else if (sw.rfind("D:", 0) == 0 && sw.size() > 2) {
      if (!ReadSince(sw.substr(2), options)) {
        SayLine(call, kInvalidDate);
        return false;
      }
    } else if (sw != "V" && sw != "Y" && sw != "-Y") {  // /V: every copy is flushed anyway
      SayLine(call, msg::kInvalidSwitch + ("/" + sw));
      return false;
    }
  }
  return true;
}

std::string RealFolder(const std::string& host) {
  char buffer[PATH_MAX];
  return realpath(host.c_str(), buffer) ? std::string(buffer) : host;
}

bool Below(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

// The nearest existing folder of a host path that may not exist yet.
std::string ExistingPart(std::string host) {
  struct stat st;
  while (!host.empty() && stat(host.c_str(), &st) != 0) {
    size_t slash = host.rfind('/');
    host = slash == std::string::npos || slash == 0 ? "/" : host.substr(0, slash);
  }
  return host;
}

// Where the files go: the destination parameter as a file or a folder,
// asking as DOS does when it names nothing that exists. Returns 0 or the DOS
// error; false in `chosen` when the question was not answered.
int ReadDestination(const ToolCall& call, const std::string& param, Destination& dest,
                    bool& chosen) {
  chosen = true;
  std::string dosPath = param.empty() ? "." : param;
  bool endsInSeparator = dosPath.back() == '\\' || dosPath.back() == ':';
  if (dosPath.back() == ':') dosPath += ".";
  uint8_t attr = 0;
  int error = dos::GetAttr(dosPath, attr);
  bool folder = endsInSeparator || (error == 0 && (attr & dos::kAttrDirectory));
  if (!folder && error == dos::kErrFileNotFound) {
    std::string name = base::AsciiUpper(param);
    char answer = command::AskKey(call.streams,
                                  "Does " + name +
                                      " specify a file name\r\n"
                                      "or directory name on the target\r\n"
                                      "(F = file, D = directory)?",
                                  "FD");
    if (answer == '\0') {
      chosen = false;
      return 0;
    }
    folder = answer == 'D';
  } else if (error != 0 && error != dos::kErrFileNotFound && !endsInSeparator) {
    return error;
  }
  dest.isFile = !folder;
  if (dest.isFile) return dos::ResolvePath(dosPath, dest.hostFile, false);
  error = dos::FullPath(dosPath, dest.dosFolder);
  if (error != 0) return error;
  // The folder may be missing: its host path is its nearest existing parent
  // and the DOS forms of the names below it.
  dos::FullPathParts parts;
  dos::SplitFullPath(dest.dosFolder, parts);
  std::string host = dos::DriveRoot(parts.drive);
  for (const std::string& part : parts.components) {
    std::string existing = dos::FindHostName(host, part);
    host += (host == "/" ? "" : "/") + (existing.empty() ? part : existing);
  }
  dest.hostFolder = host;
  return dos::DriveReady(parts.drive);
}

// Makes the host folder and the folders above it that are missing.
int MakeHostFolders(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : dos::kErrAccessDenied;
  size_t slash = host.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    int error = MakeHostFolders(host.substr(0, slash));
    if (error != 0) return error;
  }
  if (mkdir(host.c_str(), 0777) != 0 && errno != EEXIST) return dos::ErrorFromErrno(errno);
  return 0;
}

class XcopyRun {
 public:
  XcopyRun(const ToolCall& call, const XcopyOptions& options, const command::FileParam& source,
           const Destination& dest)
      : call_(call),
        options_(options),
        source_(source),
        dest_(dest),
        question_(command::OverwritePolicy(call.env, ReadArguments(call.tail).switches)) {}

  // Copies what one folder of the source holds; false stops the walk.
  bool Visit(const command::WalkedFolder& folder) {
    if (folder.depth == 0) {
      targets_.assign(1, dest_.hostFolder);
      relative_.assign(1, "");
    } else {
      targets_.resize(static_cast<size_t>(folder.depth) + 1);
      relative_.resize(static_cast<size_t>(folder.depth) + 1);
      std::string dosName = folder.dosPath.substr(folder.dosPath.rfind('\\') + 1);
      std::string hostName = hostNames_[folder.dosPath];
      const std::string& parent = targets_[static_cast<size_t>(folder.depth) - 1];
      bool exists = false;
      targets_.back() = JoinHost(parent, TargetName(parent, hostName, exists));
      relative_.back() = relative_[static_cast<size_t>(folder.depth) - 1] + dosName + "\\";
      if (options_.empty && !dest_.isFile && !MakeFolder(targets_.back())) return false;
    }
    for (const dos::SearchRec& rec : folder.entries) {
      if (command::IsSubfolder(rec)) hostNames_[InFolder(folder.dosPath, rec.name)] = rec.hostName;
    }
    sourceFolder_ = folder.hostPath;
    for (const dos::SearchRec& rec : folder.entries) {
      if (stopped_ || command::InterruptPending()) return false;
      if ((rec.attr & dos::kAttrDirectory) || !Wanted(rec)) continue;
      CopyOne(folder, rec);
    }
    return !stopped_;
  }

  // Waits for the copies to be in place; the exit code.
  int Finish() {
    bool interrupted = command::InterruptPending();
    int inPlace = 0;
    for (const command::CopyQueue::Done& done : queue_.Finish(interrupted)) {
      if (done.error == 0) {
        ++inPlace;
        if (options_.clearArchive) ClearArchive(copied_[done.tag].sourceHost);
      } else if (done.error != command::kCopyInterrupted && exitCode_ == kCopied) {
        Line(ErrorNaming(done.error, copied_[done.tag].shown));
        exitCode_ = kWriteError;
      }
    }
    if (interrupted) return kInterrupted;
    if (!found_ && exitCode_ == kCopied) {
      Line(msg::kFileNotFoundNamed + base::AsciiUpper(source_.typed + source_.pattern));
      exitCode_ = kNothingFound;
    }
    char line[48];
    std::snprintf(line, sizeof line, "%9d File(s) copied", inPlace);
    Line(line);
    return exitCode_;
  }

 private:
  // The names of the files copied go out in large pieces, unless a terminal
  // shows them as they go.
  void Report(const std::string& text) {
    out_.Line(text);
    if (terminal_) Flush();
  }

  void Flush() { out_.Flush(); }

  void Line(const std::string& text) {
    Flush();
    SayLine(call_, text);
  }

  static std::string JoinHost(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
  }

  // The host name a file or folder takes in a target folder: an existing
  // entry it stands for (by DOS's rules), else its own host name. `exists`
  // tells which.
  std::string TargetName(const std::string& hostFolder, const std::string& hostName, bool& exists) {
    command::FolderIndex& index = indexes_[hostFolder];
    index.hostFolder = hostFolder;
    std::string existing = command::ExistingHostName(index, hostName);
    exists = !existing.empty();
    if (exists) return existing;
    command::AddToIndex(index, hostName);
    return hostName;
  }

  bool Wanted(const dos::SearchRec& rec) const {
    if (!dos::MatchesPattern(source_.pattern, rec.name)) return false;
    if ((options_.archiveOnly || options_.clearArchive) && !(rec.attr & dos::kAttrArchive))
      return false;
    return !options_.sinceGiven || (rec.time & 0xFFFF0000u) >= options_.since;
  }

  bool MakeFolder(const std::string& host) {
    if (made_.count(host)) return true;
    int error = MakeHostFolders(host);
    if (error == 0) {
      made_.insert(host);
      return true;
    }
    Line(IsDriveError(error) ? ErrorNaming(error, dest_.dosFolder)
                             : std::string(kCannotCreateDirectory));
    Stop(kCannotStart);
    return false;
  }

  void Stop(int exitCode) {
    stopped_ = true;
    if (exitCode_ == kCopied) exitCode_ = exitCode;
  }

  void CopyOne(const command::WalkedFolder& folder, const dos::SearchRec& rec) {
    found_ = true;
    std::string shown = source_.typed + relative_[static_cast<size_t>(folder.depth)] + rec.name;
    std::string sourceHost = JoinHost(sourceFolder_, rec.hostName);
    if (options_.ask) {
      Flush();
      if (command::AskKey(call_.streams, shown + " (Y/N)?", "YN") != 'Y') return;
    }
    std::string target;
    bool listed = true;  // the target folder lists the name
    if (dest_.isFile) {
      target = dest_.hostFile;
    } else {
      const std::string& folderHost = targets_[static_cast<size_t>(folder.depth)];
      if (!MakeFolder(folderHost)) return;
      target = JoinHost(folderHost, TargetName(folderHost, rec.hostName, listed));
    }
    struct stat st;
    bool exists = listed && stat(target.c_str(), &st) == 0;
    if (exists && command::SameHostFile(sourceHost, target)) {
      Line(kOntoItself);
      Stop(kCannotStart);
      return;
    }
    if (exists &&
        (S_ISDIR(st.st_mode) ||
         (dos::HostAttr(target) & (dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem)))) {
      Line(ErrorNaming(dos::kErrAccessDenied, ShownTarget(target)));
      Stop(kWriteError);
      return;
    }
    if (exists) {
      Flush();
      if (!command::MayOverwrite(question_, call_.streams, ShownTarget(target))) return;
    }
    Report(shown);
    copied_.push_back({sourceHost, shown});
    // The copy keeps the source's date and permissions, but not its
    // read-only attribute, as XCOPY does.
    int error = queue_.Add({{sourceHost, -1, false}}, target,
                           command::CopyOptions{true, true, true}, copied_.size() - 1);
    if (error == command::kCopyInterrupted) return;
    if (error != 0) {
      Line(error == dos::kErrDiskFull ? std::string(dos::ErrorText(error))
                                      : ErrorNaming(error, shown));
      Stop(kWriteError);
    }
  }

  static std::string ShownTarget(const std::string& host) {
    std::string dosPath;
    return dos::HostToDosPath(host, dosPath) == 0 ? dosPath : host;
  }

  static void ClearArchive(const std::string& host) {
    uint8_t attr = dos::HostAttr(host);
    if (attr & dos::kAttrArchive) dos::SetHostAttr(host, attr & ~dos::kAttrArchive);
  }

  const ToolCall& call_;
  const XcopyOptions& options_;
  const command::FileParam& source_;
  const Destination& dest_;
  command::OverwriteQuestion question_;
  command::CopyQueue queue_;
  std::vector<std::string> targets_;              // target host folder of each depth
  std::vector<std::string> relative_;             // DOS path below the source of each depth
  std::map<std::string, std::string> hostNames_;  // DOS path of a subfolder: its host name
  std::map<std::string, command::FolderIndex> indexes_;
  std::set<std::string> made_;
  std::vector<Copied> copied_;
  bool terminal_ = command::IsTerminal(call_.streams.out);
  command::LineWriter out_{call_.streams};
  std::string sourceFolder_;  // host folder of the source folder being copied
  bool found_ = false;
  bool stopped_ = false;
  int exitCode_ = kCopied;
};

}  // namespace

int XcopyCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  XcopyOptions options;
  if (!ReadSwitches(call, args, options)) return kCannotStart;
  if (args.params.empty() || args.params.size() > 2) {
    SayLine(call, msg::kInvalidNumberOfParameters);
    return kCannotStart;
  }
  command::FileParam source;
  int error = command::ReadFileParam(args.params[0], source);
  if (error != 0) {
    SayLine(call, error == dos::kErrPathNotFound
                      ? std::string("Invalid path")
                      : ErrorNaming(error, base::AsciiUpper(args.params[0])));
    return kCannotStart;
  }
  Destination dest;
  bool chosen = true;
  std::string destParam = args.params.size() > 1 ? args.params[1] : std::string();
  error = ReadDestination(call, destParam, dest, chosen);
  if (!chosen) return kCannotStart;
  if (error != 0) {
    SayLine(call, ErrorNaming(error, base::AsciiUpper(destParam)));
    return kCannotStart;
  }
  if (!dest.isFile) {
    error = dos::DriveWritable(dos::DriveOfPath(dest.dosFolder));
    if (error != 0) {
      SayLine(call, ErrorNaming(error, dest.dosFolder));
      return kCannotStart;
    }
    std::string sourceHost;
    dos::ResolvePath(source.folder, sourceHost, true);
    bool cyclic = options.subdirs &&
                  (Below(dest.dosFolder, source.folder) ||
                   Below(RealFolder(ExistingPart(dest.hostFolder)), RealFolder(sourceHost)));
    if (cyclic) {
      SayLine(call, kCyclic);
      return kCannotStart;
    }
  }
  if (options.waitFirst) {
    Say(call, kPressKey);
    char key;
    command::ReadKey(call.streams, key);
    SayLine(call, "");
  }
  SayLine(call, kReading);
  XcopyRun run(call, options, source, dest);
  uint8_t mask = dos::kAttrDirectory;
  error =
      command::WalkDosTree(source.folder, mask, options.subdirs,
                           [&](const command::WalkedFolder& folder) { return run.Visit(folder); });
  if (error != 0) {
    SayLine(call, ErrorNaming(error, source.folder));
    run.Finish();
    return kCannotStart;
  }
  return run.Finish();
}

}  // namespace dostools
