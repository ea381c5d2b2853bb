/*
 * Sets up a throwaway drive C: on the host and runs a program on a pseudo terminal against it.
 * PtyDrive owns the folder; PtySession owns the child process and the master side of its terminal.
 * Start forks the child, Send writes keys to it, and the waiting methods gather its screen output
 * through ReadSome into output_, which they search. A drive has to outlive the sessions started on
 * it, as its destructor deletes the folder. Text stays in output_ until Take, so call Take before
 * waiting for something that was already shown.
 */
#include "tests/shell/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "launcher/installation.h"
#include "tests/harness/harness.h"

namespace sandbox {

namespace fs = std::filesystem;

// Makes a uniquely named folder under /tmp and aborts if that fails. A fresh home returns early,
// with no home folder and no links. Otherwise the programs that belong in %TAMBRIL% are linked
// under their DOS names, and those not built are passed over.
PtyDrive::PtyDrive(const std::string& home, HomeState state) : home_(home) {
  char dir[] = "/tmp/tambril-pty-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  root_ = dir;
  if (state == HomeState::kFresh) return;
  fs::path folder = home.empty() ? fs::path(root_) : fs::path(root_) / home;
  fs::create_directories(folder);
  for (const launcher::HomeFile& file : launcher::HomeFiles()) {
    if (file.source != launcher::HomeFile::kProgram || std::string(file.folder) != "%TAMBRIL%")
      continue;
    fs::path target = harness::ProgramPath(file.installedName);
    std::error_code ignored;
    if (fs::exists(target)) fs::create_symlink(target, folder / file.dosName, ignored);
  }
}

PtyDrive::~PtyDrive() {
  // The error_code overload keeps a failed removal from throwing out of a destructor. Links are
  // removed, not the programs they point to.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void PtyDrive::Write(const std::string& below, const std::string& content) const {
  fs::path path = Host(below);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

PtySession::PtySession(const PtyDrive& drive, const std::string& program, int cols, int rows) {
  std::string dosHome = drive.Home().empty() ? "C:\\" : "C:\\" + drive.Home();
  // A root home already ends in a backslash, so adding "\\COMMAND.COM" to it would double it. Home
  // "TAMBRIL" gives C:\TAMBRIL\COMMAND.COM.
  std::string comspec = drive.Home().empty() ? "C:\\COMMAND.COM" : dosHome + "\\COMMAND.COM";
  Start({program},
        {{"TAMBRIL_DRIVES", "C=" + drive.Root()},
         {"TAMBRIL", dosHome},
         {"COMSPEC", comspec},
         {"TAMBRIL_CLOCK", harness::kDefaultClock},
         {"TAMBRIL_BEEP", "off"}},
        cols, rows);
}

PtySession::PtySession(const std::vector<std::string>& argv,
                       const std::vector<std::pair<std::string, std::string>>& env, int cols,
                       int rows) {
  Start(argv, env, cols, rows);
}

void PtySession::Start(const std::vector<std::string>& argv,
                       const std::vector<std::pair<std::string, std::string>>& env, int cols,
                       int rows) {
  struct winsize size = {};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // Variables inherited from the test run that the session must not see; `env` is applied last,
    // so it can set them again or replace TERM.
    for (const char* name : {"TAMBRIL_MACHINE", "TAMBRIL_SCRIPT", "TAMBRIL_DISPLAY"})
      unsetenv(name);
    setenv("TERM", "xterm-256color", 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached when exec fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent; Wait then reports 127.
    _exit(127);
  }
  // Reads and writes on the master must not block, or the timeouts below would not hold.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  // Wait sets pid_ to -1 once it has reaped the child, so a process number that may be in use
  // again is not killed.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// The terminal may take part of the bytes or, when full, none; the loop goes on from `done` and
// returns once the last byte is accepted.
void PtySession::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
  }
}

// One poll and at most one read. False means that nothing was added: timeout, end or error.
bool PtySession::ReadSome(int timeoutMs) {
  struct pollfd p = {master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buffer[65536];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  output_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool PtySession::WaitFor(const std::string& marker, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // Searches the whole of output_, so a marker split over two reads is found, and one already
  // there succeeds even with a timeout of 0.
  while (output_.find(marker) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadSome(static_cast<int>(left.count()));
  }
  return true;
}

namespace {

// Whether the output's synchronized update around `at` is still open.
bool InOpenFrame(const std::string& output, size_t at) {
  // Looks for the last frame start at or before `at`, then for an end after it. With start, a,
  // end, start, b, the text a is in a closed frame and b in an open one; output without a start
  // counts as closed.
  size_t begin = output.rfind(kFrameBegin, at);
  return begin != std::string::npos && output.find(kFrameEnd, begin) == std::string::npos;
}

}  // namespace

bool PtySession::WaitForFrameWith(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    size_t at = output_.find(text);
    if (at != std::string::npos && !InOpenFrame(output_, at)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadSome(static_cast<int>(left.count()));
  }
}

bool PtySession::WaitForFrame(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Output left from before satisfies this at once, so the order is Take, Send, WaitForFrame.
    if (!output_.empty() && !InOpenFrame(output_, output_.size())) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadSome(static_cast<int>(left.count()));
  }
}

void PtySession::WaitQuiet(std::chrono::milliseconds quiet) {
  // Each piece of output starts the quiet time anew, so the total wait has no upper limit of its
  // own.
  while (ReadSome(static_cast<int>(quiet.count()))) {
  }
}

int PtySession::Wait(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // A program blocked on a full terminal could not exit, so its output is read between the
    // checks.
    ReadSome(5);  // keep the terminal drained
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      // A death by signal becomes 128 plus its number, as shells do: SIGKILL, 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  return -1;
}

}  // namespace sandbox
