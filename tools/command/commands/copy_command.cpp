// COPY: a file to a file or into a folder, the files a pattern matches (with
// a wildcard target name, or joined into one file), and sources joined with
// "+". Host names are kept: a file copied into a folder keeps its host name.
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "tools/command/error_report.h"
#include "tools/command/files/file_copy.h"
#include "tools/command/files/folder_index.h"
#include "tools/command/files/overwrite_question.h"
#include "tools/command/internal_commands.h"
#include "tools/command/interrupt.h"
#include "tools/command/messages.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/dos_path_parts.h"
#include "tools/command/parse/redirection.h"
#include "tools/command/parse/switches.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

// A single file with either attribute is passed over as a source and may not be replaced as a
// target.
constexpr uint8_t kHiddenOrSystem = dos::kAttrHidden | dos::kAttrSystem;

// For a device hostPath and hostName are empty; code that compares or opens host files must test
// for that first.
struct SourceFile {
  std::string shownName;  // as COPY names it while it works
  std::string hostPath;
  std::string hostName;
  dos::Device device = dos::Device::kNone;
};

enum class TargetKind { kFolder, kPattern, kFile, kDevice };

// ResolveTarget sets kind and only the fields that belong to it. The index is filled later, by
// TargetFileFor, and is kept for the whole command.
struct Target {
  TargetKind kind = TargetKind::kFolder;
  std::string dosPath;     // as typed
  std::string hostFolder;  // kFolder, kPattern
  std::string pattern;     // kPattern: the name part
  std::string hostFile;    // kFile
  dos::Device device = dos::Device::kNone;
  FolderIndex index;
};

struct CopyWords {
  std::vector<std::string> sources;
  std::string target;
  std::string extra;  // a word beyond the target
};

// Splits the words at each "+" and then reads sources, target and surplus from the pieces, so
// spaces around a "+" make no difference: "A+B C" and "A + B C" both give the sources A and B and
// the target C. "A+" alone gives one source and no target.
CopyWords ReadCopyWords(const std::vector<std::string>& params) {
  std::vector<std::string> tokens;
  for (const std::string& param : params) {
    size_t start = 0;
    for (size_t plus = param.find('+'); plus != std::string::npos; plus = param.find('+', start)) {
      // Nothing stands between the start and a leading "+", or between two of them; no empty name
      // is made from that.
      if (plus > start) tokens.push_back(param.substr(start, plus - start));
      tokens.push_back("+");
      start = plus + 1;
    }
    if (start < param.size()) tokens.push_back(param.substr(start));
  }
  CopyWords words;
  size_t i = 0;
  while (i < tokens.size() && tokens[i] == "+") ++i;
  if (i < tokens.size()) words.sources.push_back(tokens[i++]);
  // A "+" joins the next piece as a source only if there is one; a last "+" is skipped below.
  while (i + 1 < tokens.size() && tokens[i] == "+") {
    words.sources.push_back(tokens[i + 1]);
    i += 2;
  }
  while (i < tokens.size() && tokens[i] == "+") ++i;
  if (i < tokens.size()) words.target = tokens[i++];
  // The first surplus word is enough, since CopyCommand refuses the whole command and names it.
  if (i < tokens.size()) words.extra = tokens[i];
  return words;
}

// A DOS folder as typed, in a form the path services take ("" and "C:" are
// the current directories).
std::string FolderToResolve(const std::string& folder) {
  if (folder.empty()) return ".";
  if (folder.back() == ':') return folder + ".";
  return folder;
}

std::string BaseName(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// Resolves the folder once and builds two names for each match: the DOS name after the folder as
// typed, for display, and the host name after the host folder, for opening.
int ExpandPattern(const std::string& pattern, std::vector<SourceFile>& files) {
  PathParts parts = SplitDosPath(pattern);
  std::string hostFolder;
  int error = dos::ResolvePath(FolderToResolve(parts.folder), hostFolder, true);
  if (error != 0) return error;
  dos::SearchRec rec;
  error = dos::FindFirst(pattern, 0, rec);
  while (error == 0) {
    std::string shown = JoinDosPath(base::AsciiUpper(parts.folder), rec.name);
    files.push_back({shown, hostFolder + "/" + rec.hostName, rec.hostName});
    error = dos::FindNext(rec);
  }
  // Running out of matches is the normal end. Other errors are returned, though files may already
  // hold the matches found before.
  return error == dos::kErrNoMoreFiles ? 0 : error;
}

// The files a source word stands for; 0 with no files when nothing matches.
int ExpandSource(const std::string& word, std::vector<SourceFile>& files, bool& wildcard) {
  // Devices are tested before any file lookup, so that CON is not searched for on the disk. The
  // printer cannot be read and is refused.
  dos::Device device = dos::DeviceOf(word);
  if (device == dos::Device::kPrinter) return dos::kErrAccessDenied;
  if (device != dos::Device::kNone) {
    files.push_back({base::AsciiUpper(word), "", "", device});
    return 0;
  }
  if (HasWildcards(word)) {
    wildcard = true;
    return ExpandPattern(word, files);
  }
  uint8_t attr = 0;
  int error = dos::GetAttr(word, attr);
  // A missing file is no error yet: in COPY A+B C with B missing, C is made from A alone.
  // CopyCommand reports it only when no source gave a file.
  if (error == dos::kErrFileNotFound) return 0;
  if (error != 0) return error;
  // A folder as source stands for the files in it, as if *.* had been typed; wildcard makes
  // CopyCommand show each name.
  if (attr & dos::kAttrDirectory) {
    wildcard = true;
    return ExpandPattern(JoinDosPath(word, "*.*"), files);
  }
  if (attr & kHiddenOrSystem) return 0;
  std::string host;
  error = dos::ResolvePath(word, host, true);
  if (error != 0) return error;
  files.push_back({base::AsciiUpper(word), host, BaseName(host)});
  return 0;
}

bool EndsInSeparator(const std::string& word) {
  return !word.empty() && (word.back() == '\\' || word.back() == ':');
}

// Tries the meanings in order: device, pattern, folder, file. No word at all means the current
// folder, and a word ending in a backslash or colon is a folder even if the lookup finds none,
// which leaves the error to ResolvePath.
int ResolveTarget(const std::string& word, Target& target) {
  target.dosPath = word;
  target.device = word.empty() ? dos::Device::kNone : dos::DeviceOf(word);
  if (target.device != dos::Device::kNone) {
    target.kind = TargetKind::kDevice;
    return 0;
  }
  PathParts parts = SplitDosPath(word);
  if (HasWildcards(parts.name)) {
    target.kind = TargetKind::kPattern;
    target.pattern = parts.name;
    return dos::ResolvePath(FolderToResolve(parts.folder), target.hostFolder, true);
  }
  uint8_t attr = 0;
  bool isFolder = word.empty() || EndsInSeparator(word) ||
                  (dos::GetAttr(word, attr) == 0 && (attr & dos::kAttrDirectory));
  if (isFolder) {
    target.kind = TargetKind::kFolder;
    return dos::ResolvePath(FolderToResolve(word), target.hostFolder, true);
  }
  target.kind = TargetKind::kFile;
  // Resolved with false, unlike the folders above, because the target file need not exist yet.
  return dos::ResolvePath(word, target.hostFile, false);
}

// The host file a source goes to in a folder or under a pattern.
std::string TargetFileFor(Target& target, const SourceFile& source) {
  if (target.kind == TargetKind::kFile) return target.hostFile;
  // A device source has no host name, so its shown name in upper case serves instead.
  std::string name = source.hostName.empty() ? base::AsciiUpper(source.shownName) : source.hostName;
  if (target.kind == TargetKind::kPattern) name = MapWildcardName(name, target.pattern);
  target.index.hostFolder = target.hostFolder;
  // A name the folder already holds is used in its host spelling. A new one is added to the index,
  // so that asking again for the same name, as JoinInto and then WriteOne do, gives the same path.
  std::string existing = ExistingHostName(target.index, name);
  if (existing.empty()) {
    AddToIndex(target.index, name);
    existing = name;
  }
  return target.hostFolder + "/" + existing;
}

// NUL adds no source, so copying it alone writes from an empty list. CON reads from the command's
// own input, which may be redirected; the other sources carry a path and no descriptor.
std::vector<CopySource> CopySources(const std::vector<SourceFile>& files, const Streams& streams) {
  std::vector<CopySource> sources;
  for (const SourceFile& file : files) {
    if (file.device == dos::Device::kNul) continue;
    if (file.device == dos::Device::kCon) {
      sources.push_back({"", streams.in, true});
    } else {
      sources.push_back({file.hostPath, -1, false});
    }
  }
  return sources;
}

int WriteToDevice(dos::Device device, const std::vector<CopySource>& sources) {
  if (device == dos::Device::kCon) {
    PrepareOutput(Streams{0, ConsoleOut()});
    return StreamFilesTo(sources, ConsoleOut());
  }
  if (device == dos::Device::kNul) {
    OpenedTarget nul;
    int error = OpenOutputTarget("NUL", false, nul);
    if (error == 0) error = StreamFilesTo(sources, nul.fd);
    CloseTarget(nul);
    return error;
  }
  OpenedTarget printer;
  int error = OpenOutputTarget("PRN", false, printer);
  if (error == 0) error = StreamFilesTo(sources, printer.fd);
  // The printer's close error counts, unlike that of NUL, because output can still fail there; an
  // earlier error takes precedence.
  int closeError = CloseTarget(printer);
  return error != 0 ? error : closeError;
}

// Checks that the existing target may be replaced. Returns 0 or the error.
int CheckReplaceable(const std::string& hostFile) {
  struct stat info {};
  // When stat fails there is nothing to replace, and an unreachable path shows up when the file is
  // written.
  if (stat(hostFile.c_str(), &info) != 0) return 0;
  if (S_ISDIR(info.st_mode)) return dos::kErrAccessDenied;
  uint8_t attr = dos::HostAttr(hostFile);
  if (attr & (dos::kAttrReadOnly | kHiddenOrSystem)) return dos::kErrAccessDenied;
  return 0;
}

// These errors concern the drive or disk, so the files still to come would meet them too. Others,
// such as a read-only target, end only the file at hand.
bool StopsAll(int error) {
  return error == dos::kErrWriteProtected || error == dos::kErrDriveNotReady ||
         error == dos::kErrDiskFull || error == dos::kErrInvalidDrive ||
         error == dos::kErrHardwareFailure;
}

// One CopyRun serves the whole command, so the overwrite question's state, the count and the stop
// carry over from file to file. It refers to the caller's streams and target and must not outlive
// them.
struct CopyRun {
  const Streams& streams;
  Target& target;
  OverwriteQuestion question;
  int copied = 0;
  bool stopped = false;
};

// The target as the overwrite question names it.
std::string ShownTarget(const std::string& hostFile) {
  std::string dosPath;
  // A host file that has no DOS path is shown by its host path.
  return dos::HostToDosPath(hostFile, dosPath) == 0 ? dosPath : hostFile;
}

bool Exists(const std::string& hostFile) {
  struct stat info {};
  return stat(hostFile.c_str(), &info) == 0;
}

// Writes the files (one, or several joined) to one target file or device.
void WriteOne(CopyRun& run, const std::vector<SourceFile>& files, bool keepTime) {
  std::vector<CopySource> sources = CopySources(files, run.streams);
  int error;
  std::string shownTarget = run.target.dosPath;
  if (run.target.kind == TargetKind::kDevice) {
    error = WriteToDevice(run.target.device, sources);
  } else {
    // The first source names the target, so files must not be empty; CopyCommand ends earlier when
    // nothing was found.
    std::string hostFile = TargetFileFor(run.target, files.front());
    // Only a single source is refused here. When several are joined the first may be the target
    // itself, which is how appending works.
    if (files.size() == 1 && !files[0].hostPath.empty() &&
        SameHostFile(files[0].hostPath, hostFile)) {
      SayLine(run.streams, msg::kCopiedOntoItself);
      return;
    }
    error = CheckReplaceable(hostFile);
    // The question comes after the check, so the user is not asked about a file that would be
    // refused anyway. A refusal by the user is neither counted nor reported as an error.
    if (error == 0 && Exists(hostFile) &&
        !MayOverwrite(run.question, run.streams, ShownTarget(hostFile)))
      return;
    if (error == 0) error = WriteFileFrom(sources, hostFile, keepTime);
    if (error == 0) dos::MarkArchive(hostFile);
  }
  if (error == 0) {
    // Joined files count as one, since one target was written.
    ++run.copied;
    return;
  }
  // An interrupt ends the run without an error message.
  if (error == kCopyInterrupted) {
    run.stopped = true;
    return;
  }
  ReportDosError(run.streams, error, shownTarget.empty() ? "." : shownTarget);
  run.stopped = StopsAll(error);
}

// Joins the files into one target; a source that is the target itself is
// left out unless it comes first (COPY A+B A appends B to A).
void JoinInto(CopyRun& run, std::vector<SourceFile> files) {
  // COPY A+B without a target goes to the current folder under the first name, A, so B is added to
  // A. COPY A+A drops the second A and leaves one source, which WriteOne then refuses as a copy
  // onto itself. Device sources have no host path and are kept without comparing.
  if (run.target.kind != TargetKind::kDevice) {
    std::string hostFile = TargetFileFor(run.target, files.front());
    std::vector<SourceFile> kept = {files.front()};
    for (size_t i = 1; i < files.size(); ++i)
      if (files[i].hostPath.empty() || !SameHostFile(files[i].hostPath, hostFile))
        kept.push_back(files[i]);
    files = kept;
  }
  for (const SourceFile& file : files) SayLine(run.streams, file.shownName);
  // The time is not kept, because a joined file has no single source to take it from.
  WriteOne(run, files, false);
}

void ReportCount(const Streams& streams, int copied) {
  char line[32];
  // The number is set to the right in 9 columns: 3 becomes eight spaces and a 3.
  std::snprintf(line, sizeof line, "%9d", copied);
  SayLine(streams, line + std::string(msg::kFilesCopiedSuffix));
}

}  // namespace

void CopyCommand(Interpreter& interp, const Invocation& call) {
  Arguments args = SeparateSwitches(call.words);
  // Once checked, the switches go only to OverwritePolicy; /A, /B and /V are accepted but have no
  // branch here.
  std::string bad = UnknownSwitch(args, {"A", "B", "V", "Y", "-Y"});
  if (!bad.empty()) {
    SayLine(call.streams, std::string(msg::kInvalidSwitch) + " - " + bad);
    return;
  }
  CopyWords words = ReadCopyWords(args.params);
  if (words.sources.empty()) {
    SayLine(call.streams, msg::kRequiredParameterMissing);
    return;
  }
  if (!words.extra.empty()) {
    SayLine(call.streams, std::string(msg::kTooManyParameters) + " - " + words.extra);
    return;
  }

  std::vector<SourceFile> files;
  bool wildcard = false;
  // The full list is made before the first write, so a bad source ends the command with nothing
  // copied, and files this copy makes are not picked up by its own patterns.
  for (const std::string& source : words.sources) {
    int error = ExpandSource(source, files, wildcard);
    if (error != 0) {
      ReportDosError(call.streams, error, source);
      ReportCount(call.streams, 0);
      return;
    }
  }
  if (files.empty()) {
    SayLine(call.streams, msg::kFileNotFound);
    ReportCount(call.streams, 0);
    return;
  }

  Target target;
  int error = ResolveTarget(words.target, target);
  // Devices have no drive to test. For other targets a drive that cannot be written is reported
  // once here and not again for each file.
  if (error == 0 && target.kind != TargetKind::kDevice)
    error = dos::DriveWritable(dos::DriveOfPath(words.target));
  if (error != 0) {
    ReportDosError(call.streams, error, words.target.empty() ? "." : words.target);
    ReportCount(call.streams, 0);
    return;
  }

  CopyRun run{call.streams, target, OverwritePolicy(interp.env, args.switches)};
  bool join = words.sources.size() > 1 ||
              (files.size() > 1 &&
               (target.kind == TargetKind::kFile || target.kind == TargetKind::kDevice));
  if (join) {
    JoinInto(run, files);
  } else {
    for (const SourceFile& file : files) {
      // Tested before each file, so one that fails for a reason of its own does not keep the next
      // from being copied.
      if (run.stopped || InterruptPending()) break;
      if (wildcard) SayLine(call.streams, file.shownName);
      WriteOne(run, {file}, true);
    }
  }
  // After an interrupt no count is shown.
  if (!InterruptPending()) ReportCount(call.streams, run.copied);
}

}  // namespace command
