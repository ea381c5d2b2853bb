/*
 * Runs arj as a child process, passes its output through OutputRewriter to the screen or into the
 * result, and stops it when it spins without progress. RunArj polls one pipe: data resets the
 * StallWatch, while a quiet interval releases held text and lets the watch compare arj's I/O with
 * its processor time. A SignalGuard covers the run from before the fork until after the child is
 * collected. The signal handler finds the child through childPid, the one piece of global state.
 */
#include "tools/arj/arj_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace arj {
namespace {

// Zero means there is no child to signal. It is reset after waitpid, because the system may give
// the number to another process.
volatile sig_atomic_t childPid = 0;

void PassOn(int sig) {
  if (childPid > 0) kill(childPid, sig);
}

struct SignalGuard {
  struct sigaction oldInt, oldQuit, oldTerm, oldHup;
  SignalGuard() {
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    struct sigaction pass;
    std::memset(&pass, 0, sizeof pass);
    pass.sa_handler = PassOn;
    sigaction(SIGTERM, &pass, &oldTerm);
    sigaction(SIGHUP, &pass, &oldHup);
  }
  ~SignalGuard() {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
  }
};

[[noreturn]] void StartChild(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder, int outFd, pid_t parent) {
  // arj must not outlive an adapter killed with SIGKILL: it would go on
  // writing into folders that the next run removes.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no death signal would come; the changed parent id
  // reveals that.
  if (getppid() != parent) _exit(127);
  // Ignored signals stay ignored across execv, so without this reset Ctrl-C would not stop arj.
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  // dup2 gives the new descriptor no close-on-exec flag, so standard output stays open in arj
  // while the pipe's own descriptors close.
  dup2(outFd, STDOUT_FILENO);
  close(outFd);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// What the child has done so far: bytes it read and wrote through system
// calls, and processor time in clock ticks. False when it cannot be read.
bool ReadActivity(pid_t pid, unsigned long long& io, unsigned long long& cpu) {
  std::ifstream ioFile("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  unsigned long long value = 0, rchar = 0, wchar = 0;
  bool any = false;
  while (ioFile >> key >> value) {
    if (key == "rchar:") rchar = value, any = true;
    if (key == "wchar:") wchar = value;
  }
  if (!any) return false;
  std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(statFile, text)) return false;
  // The process name stands in parentheses and may itself hold spaces or ")", so fields are
  // counted from the last ")".
  size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // Counting starts at 3 because the process id and the name are fields 1 and 2; user time is
  // field 14 and system time field 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
    if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
  }
  io = rchar + wchar;
  cpu = utime + stime;
  return true;
}

// The monotonic clock does not jump when the system time is set, which would distort the idle
// time.
double Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Watches a running arj for progress.
struct StallWatch {
  pid_t pid;
  bool usable = true;
  unsigned long long io = 0, cpuAtProgress = 0;
  double progressAt = Now();
  long ticksPerSecond = sysconf(_SC_CLK_TCK);

  void OutputSeen() {
    unsigned long long cpu = 0;
    ReadActivity(pid, io, cpu);
    cpuAtProgress = cpu;
    progressAt = Now();
  }

  // True when arj has been busy without reading or writing for too long.
  bool Stalled() {
    if (!usable) return false;
    unsigned long long nowIo = 0, cpu = 0;
    // One failed reading turns the watch off for the rest of the run, so arj is not killed on
    // missing figures.
    if (!ReadActivity(pid, nowIo, cpu)) {
      usable = false;
      return false;
    }
    double now = Now();
    if (nowIo != io) {
      io = nowIo;
      cpuAtProgress = cpu;
      progressAt = now;
      return false;
    }
    // After 100 idle seconds, for example, arj must have used at least 20 seconds of processor
    // time to count as stalled, which is 2000 ticks at 100 per second.
    double idle = now - progressAt;
    double busy = static_cast<double>(cpu - cpuAtProgress) / static_cast<double>(ticksPerSecond);
    // Busy for a good part of the time (a loaded machine gives it less than
    // all of it); an arj waiting for the disk or for an answer uses none.
    return idle >= kStallSeconds && busy >= 0.2 * idle;
  }
};

void Emit(const std::string& text, RunResult& result, bool capture) {
  if (text.empty()) return;
  if (capture) {
    result.output += text;
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // A question from arj may have no line end, so it is flushed at once to be seen before the
    // answer is due.
    std::fflush(stdout);
  }
}

}  // namespace

std::string ArjProgram() {
  const char* set = std::getenv("TAMBRIL_ARJ");
  return set && *set ? set : "/usr/bin/arj";
}

RunResult RunArj(const std::vector<std::string>& args, const RunOptions& options) {
  RunResult result;
  std::string program = ArjProgram();
  int pipeFds[2] = {-1, -1};
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  // Buffered text goes out before the fork, so the child does not inherit a copy of it.
  std::fflush(stdout);
  SignalGuard guard;
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return result;
  }
  if (pid == 0) StartChild(program, args, options.folder, pipeFds[1], parent);
  childPid = pid;
  // The pipe reports its end only when no write end is open, so the adapter must close its own or
  // the loop would not see arj finish.
  close(pipeFds[1]);
  OutputRewriter rewriter(options.paths);
  StallWatch watch{pid};
  char block[8192];
  for (;;) {
    struct pollfd p = {pipeFds[0], POLLIN, 0};
    int ready = poll(&p, 1, 250);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      // A quiet arj may be waiting for an answer: show its question.
      Emit(rewriter.Finish(), result, options.capture);
      if (watch.Stalled()) {
        // The loop ends here, but the killed child is still collected by waitpid below.
        kill(pid, SIGKILL);
        result.stalled = true;
        break;
      }
      continue;
    }
    ssize_t n = read(pipeFds[0], block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    watch.OutputSeen();
    Emit(rewriter.Feed(std::string(block, static_cast<size_t>(n))), result, options.capture);
  }
  Emit(rewriter.Finish(), result, options.capture);
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  childPid = 0;
  if (result.stalled) {
    std::printf("\nARJ: arj made no progress for %d seconds and was stopped.\n", kStallSeconds);
    result.exitCode = 2;
  } else if (WIFEXITED(status)) {
    // StartChild exits with 127 when arj could not be started, which callers see as -1.
    result.exitCode = WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  } else {
    // Follows the shell's convention: an arj ended by SIGTERM, signal 15, gives 143.
    result.exitCode = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace arj
