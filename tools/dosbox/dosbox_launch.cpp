/*
 * Carries out one DOSBox run from a temporary folder that lives only as long as the call to
 * LaunchDosbox. Links and program input are put in place before the configuration text is made,
 * because that text depends on the final roots. DOSBox then runs with its standard descriptors
 * redirected, and its output, result and log are read while the folder still stands. RunFolder and
 * ChildStdio undo their work in their destructors, so an early return needs no cleanup of its own.
 */
#include "tools/dosbox/dosbox_launch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "host/files/remove_tree.h"
#include "host/files/whole_file.h"
#include "host/program.h"

namespace dosbox {
namespace {

constexpr char kConfigName[] = "dosbox.conf";
constexpr char kLogName[] = "dosbox.log";
constexpr char kDriveFolder[] = "drive";  // mounted as the run's drive
constexpr char kLinkFolder[] = "links";   // never mounted: links to awkward roots

bool IsExecutable(const std::string& path) {
  struct stat st {};
  // The regular-file test keeps out folders, for which X_OK only means that they may be entered.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string SearchPath(const std::string& name, const std::string& hostPath) {
  size_t start = 0;
  while (start <= hostPath.size()) {
    size_t end = hostPath.find(':', start);
    if (end == std::string::npos) end = hostPath.size();
    std::string folder = hostPath.substr(start, end - start);
    start = end + 1;
    // An empty entry, which a shell would take as the current directory, is skipped: "/bin::/opt"
    // tries only /bin and /opt.
    if (folder.empty()) continue;
    std::string candidate = folder + "/" + name;
    if (IsExecutable(candidate)) return candidate;
  }
  return {};
}

// The folder runs are made in: TMPDIR when DOSBox can be given it, else /tmp.
std::string TemporaryBase() {
  const char* tmp = std::getenv("TMPDIR");
  // The run's drive and any links lie below this folder, so its path has to be absolute and able
  // to stand between quotes.
  if (tmp != nullptr && tmp[0] == '/' && Quotable(tmp)) return tmp;
  return "/tmp";
}

// The run's folder, removed with everything in it when the run is over
// (links are removed, never followed).
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = TemporaryBase() + "/tambril-dosbox-XXXXXX";
    // mkdtemp writes the final name over the X's in place. On failure path_ stays empty, which
    // tells the destructor that there is nothing to remove.
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = std::strerror(errno);
      return;
    }
    path_ = pattern;
    for (const char* sub : {kDriveFolder, kLinkFolder}) {
      // Only the first error is kept. path_ is already set, so a half-made folder is still removed
      // although Ok() is false.
      if (mkdir((path_ + "/" + sub).c_str(), 0700) != 0 && error_.empty())
        error_ = std::strerror(errno);
    }
  }
  ~RunFolder() {
    if (path_.empty()) return;
    host::RemoveTree(path_);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  bool Ok() const { return !path_.empty() && error_.empty(); }
  const std::string& Error() const { return error_; }
  std::string File(const char* name) const { return path_ + "/" + name; }
  std::string DriveFile(const char* name) const { return Drive() + "/" + name; }
  std::string Drive() const { return path_ + "/" + kDriveFolder; }
  std::string Link(char letter) const { return path_ + "/" + kLinkFolder + "/" + letter; }

 private:
  std::string path_;
  std::string error_;
};

bool WriteFile(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  while (!bytes.empty()) {
    ssize_t done = write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      ok = false;
      break;
    }
    // write may take fewer bytes than offered; the rest goes in the next round.
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  // Some file systems report a failed write only at close, so its result counts too.
  return close(fd) == 0 && ok;
}

// Copies everything from one descriptor to another; false on a failed write.
bool CopyAll(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the input and counts as success; a negative count is a read error.
    if (got <= 0) return got == 0;
    for (ssize_t sent = 0; sent < got;) {
      ssize_t done = write(to, buffer + sent, static_cast<size_t>(got - sent));
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) return false;
      sent += done;
    }
  }
}

bool FeedInput(int from, const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = CopyAll(from, fd);
  return close(fd) == 0 && ok;
}

void PassOutput(const std::string& path, int to) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  CopyAll(fd, to);
  close(fd);
}

std::string ReadFile(const std::string& path) {
  std::string text;
  host::ReadWholeFile(path, text);
  return text;
}

// DOSBox's own account of why it stopped: its "Exit to error" line.
std::string DosboxError(const std::string& log) {
  constexpr std::string_view kMark = "Exit to error:";
  // The last mark in the log is the one used.
  size_t at = log.rfind(kMark);
  if (at == std::string::npos) return {};
  size_t end = log.find('\n', at);
  // When the line has no end, `end` is npos and the count is far too large; substr cuts it to the
  // text that is left.
  return std::string(base::TrimBlanks(log.substr(at + kMark.size(), end - at - kMark.size())));
}

// DOSBox's standard descriptors while it runs: no input from the terminal,
// its messages into the log; put back afterwards.
class ChildStdio {
 public:
  explicit ChildStdio(const std::string& logPath) {
    int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int wanted[3] = {input, log, log};
    for (int fd = 0; fd < 3; ++fd) {
      if (wanted[fd] < 0) continue;
      // The copy lands at 3 or above, clear of the slots being replaced, and closes on exec, so
      // DOSBox does not inherit it. dup2 onto another descriptor leaves that flag off, so DOSBox
      // does inherit the replacement.
      saved_[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 3);
      dup2(wanted[fd], fd);
    }
    if (input >= 0) close(input);
    if (log >= 0) close(log);
  }
  ~ChildStdio() {
    for (int fd = 0; fd < 3; ++fd) {
      if (saved_[fd] < 0) continue;
      dup2(saved_[fd], fd);
      close(saved_[fd]);
    }
  }
  ChildStdio(const ChildStdio&) = delete;
  ChildStdio& operator=(const ChildStdio&) = delete;

 private:
  int saved_[3] = {-1, -1, -1};
};

// A root that cannot stand between quotes is given through a link.
bool LinkAwkwardRoots(DosboxRun& run, const RunFolder& folder) {
  // Letters are unique within a plan, so links named by them cannot clash. The root is changed in
  // the run itself, so this has to happen before MakeDosboxFiles reads it.
  for (Mount& m : run.drives.mounts) {
    if (Quotable(m.root)) continue;
    std::string link = folder.Link(m.letter);
    if (symlink(m.root.c_str(), link.c_str()) != 0) return false;
    m.root = link;
  }
  return true;
}

}  // namespace

std::string DosboxProgram(const std::string& setting, const std::string& hostPath) {
  if (setting.empty()) return SearchPath("dosbox", hostPath);
  // A setting with a slash is a path and is never looked for in PATH, even when it is not
  // executable.
  if (setting.find('/') != std::string::npos) return IsExecutable(setting) ? setting : "";
  return SearchPath(setting, hostPath);
}

// The request is taken by value because the run's folder and roots are changed here.
LaunchOutcome LaunchDosbox(LaunchRequest request) {
  LaunchOutcome outcome;
  RunFolder folder;
  DosboxRun& run = request.run;
  run.runFolder = folder.Drive();
  // The order matters: links and input go into the folder, so it must exist first. Input is read
  // to its end before DOSBox starts, so a pipe that stays open holds the launch up here.
  bool prepared = folder.Ok() && LinkAwkwardRoots(run, folder) &&
                  (!run.feedInput || FeedInput(request.inputFd, folder.DriveFile(kInputFile)));
  if (prepared) {
    DosboxFiles files = MakeDosboxFiles(request.templateText, run);
    prepared = WriteFile(folder.DriveFile(kBatchFile), files.batch) &&
               WriteFile(folder.File(kConfigName), files.config);
  }
  if (!prepared) {
    outcome.status = LaunchStatus::kNoRunFolder;
    outcome.detail = folder.Error().empty() ? std::strerror(errno) : folder.Error();
    return outcome;
  }
  int exitCode = 0;
  int error;
  {
    // The block puts the standard descriptors back before any output is passed on; otherwise an
    // outputFd of 1 would still lead into the log.
    ChildStdio stdio(folder.File(kLogName));
    error = host::RunProgram(request.dosbox, {"-conf", folder.File(kConfigName)},
                             host::ScreenUse::kSharedScreen, exitCode);
  }
  if (error != 0) {
    outcome.status = LaunchStatus::kNotStarted;
    return outcome;
  }
  // This comes before the result is judged, so output from a run that ended early still reaches
  // the caller.
  if (run.captureOutput) PassOutput(folder.DriveFile(kOutputFile), request.outputFd);
  if (!ParseDosboxResult(ReadFile(folder.DriveFile(kResultFile)), outcome.result)) {
    outcome.status = LaunchStatus::kEndedEarly;
    outcome.detail = DosboxError(ReadFile(folder.File(kLogName)));
  }
  return outcome;
}

}  // namespace dosbox
