/*
 * Finds programs by DOS rules and runs them as child processes, waiting for their end.
 * RunDosProgram resolves a DOS path and hands batch files to the command interpreter; it and
 * RunProgram both end in RunProgramNotingBreak, which checks the file, prepares screen and
 * signals, spawns the child and waits. Failures come back as DOS error codes, which the running
 * and finding calls also record through SetLastError.
 */
#include "host/program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "host/dos/devices.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "host/machine.h"
#include "host/session.h"
#include "host/terminal/terminal.h"

extern char** environ;

namespace host {
namespace {

// The host folder of the DOS current directory, or of its nearest existing
// parent; empty when its drive is not ready (the child then inherits ours).
std::string WorkingFolder() {
  std::string dir = dos::CurrentPath();
  for (;;) {
    dos::Resolved r;
    if (dos::Resolve(dir, true, r) == dos::kErrNone && r.IsDir()) return r.host;
    if (r.drive >= 0 && dos::DriveReady(r.drive) != dos::kErrNone) return "";
    size_t cut = dir.rfind('\\');
    // Climbs one level at a time: C:\A\B, then C:\A, then C:\. The root keeps its backslash, since
    // C: alone would mean the drive's current directory; when the root fails too, the answer is
    // empty.
    if (cut == std::string::npos || cut < 3) {
      if (dir.size() <= 3) return "";
      dir = dir.substr(0, 3);
    } else {
      dir = dir.substr(0, cut);
    }
  }
}

// Takes the error number that posix_spawn returns, as it does not report through errno. Whatever
// has no closer DOS error counts as lack of memory.
int SpawnError(int err) {
  switch (err) {
    case ENOENT:
      return dos::kErrFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
      return dos::kErrAccessDenied;
    case ENOEXEC:
      return dos::kErrBadFormat;
    case E2BIG:
      return dos::kErrBadEnvironment;
    default:
      return dos::kErrInsufficientMemory;
  }
}

struct SavedSignals {
  struct sigaction oldInt, oldQuit;
};

// Written in a signal handler, hence the type. There is one flag for the process, cleared at the
// start of each run.
volatile sig_atomic_t breakWhileRunning = 0;

void NoteBreak(int) { breakWhileRunning = 1; }

// While a child runs on the terminal, Ctrl-C and Ctrl-\ are its business:
// here they are only noted, for a caller that acts on them afterwards.
void NoteTerminalSignals(SavedSignals& saved) {
  breakWhileRunning = 0;
  struct sigaction note = {};
  note.sa_handler = NoteBreak;
  // Lets system calls that the signal interrupts carry on, where the system allows it.
  note.sa_flags = SA_RESTART;
  sigemptyset(&note.sa_mask);
  sigaction(SIGINT, &note, &saved.oldInt);
  sigaction(SIGQUIT, &note, &saved.oldQuit);
}

void RestoreTerminalSignals(const SavedSignals& saved) {
  sigaction(SIGINT, &saved.oldInt, nullptr);
  sigaction(SIGQUIT, &saved.oldQuit, nullptr);
}

// A child that exits with 3 gives 3; one killed by signal 2 gives 130. As a child may also exit
// with 130 by itself, endSignal tells the two apart: it is 0 after a normal exit. It may be null.
// When waiting fails, neither output is set.
int WaitFor(pid_t pid, int& exitCode, int* endSignal) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return dos::kErrInsufficientMemory;
  }
  if (endSignal) *endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (WIFEXITED(status))
    exitCode = WEXITSTATUS(status) & 0xFF;
  else if (WIFSIGNALED(status))
    exitCode = (128 + WTERMSIG(status)) & 0xFF;
  else
    exitCode = 255;
  return dos::kErrNone;
}

int Spawn(const std::string& program, const std::vector<std::string>& args, pid_t& pid) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string folder = WorkingFolder();
  // The change applies to the child alone and comes before the program is opened, so a relative
  // program path would be looked up from the new folder; callers should pass an absolute one.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  // Ignored signals and the signal mask would pass on to the new program, such as the SIGPIPE that
  // a print job ignores. The child starts with default handling and nothing blocked; both settings
  // count only with the flags below.
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? dos::kErrNone : SpawnError(rc);
}

int CheckProgramFile(const std::string& program) {
  struct stat st;
  if (stat(program.c_str(), &st) != 0) return dos::ErrorFromErrno(errno);
  if (!S_ISREG(st.st_mode) || !(st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) {
    return dos::kErrAccessDenied;
  }
  return dos::kErrNone;
}

// Raises only s to upper case, so tail must be given in capitals: "run.bat" ends with ".BAT".
bool EndsWithIgnoringCase(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    if (base::AsciiUpper(s[s.size() - tail.size() + i]) != tail[i]) return false;
  }
  return true;
}

bool IsExecutable(const dos::Resolved& r) {
  return r.exists && S_ISREG(r.st.st_mode) && (r.st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

// A program file in folder: the name as it is, or with one of the DOS
// extensions, or an executable host file without extension.
int LookInFolder(const std::string& folder, std::string_view name, std::string& found) {
  std::string base = folder;
  // A folder such as "A:" gets no backslash, so that it keeps meaning the current directory of
  // that drive.
  if (!base.empty() && base.back() != '\\' && base.back() != ':') base += '\\';
  base += name;
  bool hasExtension = name.find('.') != std::string_view::npos;
  const char* kExtensions[] = {".COM", ".EXE", ".BAT", ""};
  int error = dos::kErrFileNotFound;
  for (const char* ext : kExtensions) {
    // EDIT is tried as EDIT.COM, EDIT.EXE, EDIT.BAT and then EDIT; EDIT.EXE only as it stands.
    if (hasExtension && *ext) continue;
    dos::Resolved r;
    error = dos::Resolve(base + ext, true, r);
    // With a bad folder or drive the other extensions would fail in the same way, so the search
    // stops with the more exact error.
    if (error == dos::kErrPathNotFound || error == dos::kErrInvalidDrive ||
        error == dos::kErrDriveNotReady) {
      return error;
    }
    // The execute permission is asked of names without extension only; for the others the
    // extension is enough here, and RunProgramNotingBreak checks the permission.
    bool usable = r.device == dos::Device::kNone && r.exists && S_ISREG(r.st.st_mode) &&
                  (*ext || hasExtension || IsExecutable(r));
    if (error == dos::kErrNone && usable) {
      found = dos::CanonicalPath(r);
      return dos::kErrNone;
    }
  }
  return dos::kErrFileNotFound;
}

}  // namespace

int RunProgram(const std::string& hostProgram, const std::vector<std::string>& args,
               ScreenUse screen, int& exitCode, int* endSignal) {
  bool breakPressed = false;
  return RunProgramNotingBreak(hostProgram, args, screen, exitCode, breakPressed, endSignal);
}

int RunProgramNotingBreak(const std::string& hostProgram, const std::vector<std::string>& args,
                          ScreenUse screen, int& exitCode, bool& breakPressed, int* endSignal) {
  breakPressed = false;
  // Checked before the screen changes, so that a missing program leaves the display as it is.
  int error = CheckProgramFile(hostProgram);
  if (error != dos::kErrNone) return dos::SetLastError(error);
  Machine();  // children find the session's segment through the environment
  if (screen == ScreenUse::kDosScreen) EnterDosScreen();
  // Output still in our buffers would otherwise appear after the child's.
  std::fflush(nullptr);
  SavedSignals saved;
  // Set before the spawn, so that a Ctrl-C early in the child's life does not end this program.
  NoteTerminalSignals(saved);
  pid_t pid = 0;
  error = Spawn(hostProgram, args, pid);
  if (error == dos::kErrNone) {
    SetWaitedChild(pid);
    error = WaitFor(pid, exitCode, endSignal);
    // Once waited for, the pid may be given to another process, so it must not stay recorded.
    SetWaitedChild(0);
  }
  RestoreTerminalSignals(saved);
  breakPressed = breakWhileRunning != 0;
  return dos::SetLastError(error);
}

int RunDosProgram(std::string_view dosProgram, const std::vector<std::string>& args,
                  ScreenUse screen, int& exitCode, int* endSignal) {
  dos::Resolved r;
  int error = dos::Resolve(dosProgram, true, r);
  // A device name or a directory resolves without error but cannot be run.
  if (error == dos::kErrNone && (r.device != dos::Device::kNone || r.IsDir())) {
    error = dos::kErrAccessDenied;
  }
  if (error != dos::kErrNone) return dos::SetLastError(error);
  if (!EndsWithIgnoringCase(dos::CanonicalPath(r), ".BAT")) {
    return RunProgram(r.host, args, screen, exitCode, endSignal);
  }
  const char* comspec = std::getenv("COMSPEC");
  dos::Resolved interpreter;
  // COMSPEC holds a DOS path, so it is resolved like any other; unset and empty are treated alike.
  error = dos::Resolve(comspec && *comspec ? comspec : "C:\\COMMAND.COM", true, interpreter);
  if (error != dos::kErrNone) return dos::SetLastError(error);
  std::string line = dos::CanonicalPath(r);
  for (const std::string& a : args) line += " " + a;
  // The interpreter gets two arguments: C:\GO.BAT with X and Y becomes "/c" and "C:\GO.BAT X Y".
  return RunProgram(interpreter.host, {"/c", line}, screen, exitCode, endSignal);
}

int FindProgram(std::string_view dir, std::string_view name, std::string& found) {
  std::string folder(dir);
  std::string_view file = name;
  size_t cut = name.find_last_of("\\/:");
  if (cut != std::string_view::npos) {
    folder = std::string(name.substr(0, cut + 1));
    file = name.substr(cut + 1);
  }
  if (file.empty()) return dos::SetLastError(dos::kErrFileNotFound);
  if (folder.empty()) folder = dos::CurrentPath();
  return dos::SetLastError(LookInFolder(folder, file, found));
}

std::string ProgramFolder() {
  char path[4096];
  ssize_t size = ::readlink("/proc/self/exe", path, sizeof path);
  // Never the current folder instead: a program found there could be anyone's.
  if (size <= 0 || size == sizeof path || path[0] != '/') return "";
  std::string exe(path, static_cast<size_t>(size));
  size_t slash = exe.rfind('/');
  // /opt/t/prog gives /opt/t; for a program directly in the root the slash itself is kept.
  return exe.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace host
