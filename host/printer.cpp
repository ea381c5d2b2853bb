/*
 * Sends print data to a file or to the standard input of a command, as TAMBRIL_PRINTER directs.
 * The first PrinterWrite starts a job through StartJob, later ones add to it, and PrinterEndJob
 * closes it and collects the command's result. The one open job is kept in a variable of this
 * process, and SystemPrinterHook hands the same write and end calls to DOS.
 */
#include "host/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "host/dos/devices.h"
#include "host/terminal/presenter.h"

extern char** environ;

namespace host {
namespace {

constexpr int kOffLine = 152;
constexpr int kWriteFault = 160;

// An fd of -1 means that no job is open. A file job has no pid; a command job has both, the fd
// being the write end of its pipe.
struct Job {
  int fd = -1;
  pid_t pid = -1;
  bool toUtf8 = false;  // a command reads text in the host's character set
};
Job job;

bool FindOnPath(const std::string& name, std::string& found) {
  if (name.find('/') != std::string::npos) {
    found = name;
    return access(name.c_str(), X_OK) == 0;
  }
  const char* path = std::getenv("PATH");
  for (const std::string& dir : base::SplitFields(path ? path : "/usr/bin:/bin", ':')) {
    // An empty PATH entry means the current folder, as it does to a shell.
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) {
      found = candidate;
      return true;
    }
  }
  return false;
}

int StartCommand(const PrinterTarget& t) {
  std::string program;
  if (t.command.empty() || !FindOnPath(t.command[0], program)) return kOffLine;
  // A printer command that ends early is a write fault, not our end.
  signal(SIGPIPE, SIG_IGN);
  int pipes[2];
  // Close-on-exec keeps the write end out of the command. If it held a copy, it would never see
  // the end of its own input.
  if (pipe2(pipes, O_CLOEXEC) != 0) return kWriteFault;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipes[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // These pointers lead into t.command, which must stay unchanged until posix_spawn returns.
  for (const std::string& a : t.command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int rc = posix_spawn(&job.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With no reader left but the command, a write after its end fails instead of filling a pipe
  // that nobody empties.
  close(pipes[0]);
  if (rc != 0) {
    close(pipes[1]);
    job.pid = -1;
    return kOffLine;
  }
  job.fd = pipes[1];
  job.toUtf8 = true;
  return 0;
}

int StartJob() {
  // A command job before this one leaves the flag set, and a file must get its bytes unconverted.
  job.toUtf8 = false;
  PrinterTarget t = PrinterSetting();
  switch (t.kind) {
    case PrinterTarget::kOff:
      return kOffLine;
    case PrinterTarget::kFile:
      job.fd = open(t.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      return job.fd < 0 ? kOffLine : 0;
    case PrinterTarget::kCommand:
      return StartCommand(t);
  }
  return kOffLine;
}

// A write may take just part of the data, so the rest is sent again from where it stopped. A
// result of 0 counts as a fault, or the loop might not end.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return kWriteFault;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// Code page 437 text as UTF-8; the ASCII half, controls included, as it is.
std::string Cp437AsUtf8(const unsigned char* data, size_t size) {
  std::string text;
  text.reserve(size + size / 4);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < 128) {
      text += static_cast<char>(data[i]);
    } else {
      // Each byte is a whole character in code page 437, so a job may be split between writes at
      // any point.
      text += Cp437ToUtf8(data[i]);
    }
  }
  return text;
}

int HookWrite(const void* data, size_t size) { return PrinterWrite(data, size); }
int HookClose() { return PrinterEndJob(); }

}  // namespace

// Reads the environment at each call, but PrinterWrite asks only when it starts a job: a change
// takes effect with the next job. An empty setting counts as none.
PrinterTarget PrinterSetting() {
  PrinterTarget t;
  const char* setting = std::getenv("TAMBRIL_PRINTER");
  std::string value = setting ? setting : "";
  if (value.empty()) {
    std::string lp;
    if (FindOnPath("lp", lp)) t.kind = PrinterTarget::kCommand, t.command = {"lp", "-s"};
    return t;
  }
  if (value == "off") return t;
  if (value.rfind("file:", 0) == 0) {
    t.kind = PrinterTarget::kFile;
    t.file = value.substr(5);
    return t;
  }
  t.kind = PrinterTarget::kCommand;
  t.command = base::SplitWords(value);
  return t;
}

bool PrinterReady() {
  PrinterTarget t = PrinterSetting();
  std::string found;
  switch (t.kind) {
    case PrinterTarget::kOff:
      return false;
    case PrinterTarget::kFile: {
      if (access(t.file.c_str(), W_OK) == 0) return true;
      // "/tmp/out.txt" gives "/tmp/". Without a slash, rfind's npos plus 1 wraps to 0, and the
      // empty result stands for the current folder.
      std::string dir = t.file.substr(0, t.file.rfind('/') + 1);
      return access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
    }
    case PrinterTarget::kCommand:
      return !t.command.empty() && FindOnPath(t.command[0], found);
  }
  return false;
}

int PrinterWrite(const void* data, size_t size) {
  if (job.fd < 0) {
    int error = StartJob();
    if (error) return error;
  }
  if (!job.toUtf8) return WriteAll(job.fd, static_cast<const char*>(data), size);
  std::string text = Cp437AsUtf8(static_cast<const unsigned char*>(data), size);
  return WriteAll(job.fd, text.data(), text.size());
}

int PrinterEndJob() {
  // Closing comes before waiting: the command reads until its input ends, and waiting first would
  // leave both sides stuck.
  if (job.fd >= 0) close(job.fd);
  job.fd = -1;
  if (job.pid < 0) return 0;
  int status = 0;
  while (waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
  }
  job.pid = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kWriteFault;
}

dos::PrinterHook SystemPrinterHook() {
  dos::PrinterHook hook;
  hook.write = HookWrite;
  hook.close = HookClose;
  return hook;
}

}  // namespace host
