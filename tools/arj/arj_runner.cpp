#include "tools/arj/arj_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace arj {
namespace {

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
                             const std::string& folder, int outFd) {
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  if (outFd >= 0) {
    dup2(outFd, STDOUT_FILENO);
    close(outFd);
  }
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

std::string ArjProgram() {
  const char* set = std::getenv("TAMBRIL_ARJ");
  return set && *set ? set : "/usr/bin/arj";
}

RunResult RunArj(const std::vector<std::string>& args, const std::string& folder, bool capture) {
  RunResult result;
  std::string program = ArjProgram();
  int pipeFds[2] = {-1, -1};
  if (capture && pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  std::fflush(stdout);
  SignalGuard guard;
  pid_t pid = fork();
  if (pid < 0) {
    if (capture) {
      close(pipeFds[0]);
      close(pipeFds[1]);
    }
    return result;
  }
  if (pid == 0) StartChild(program, args, folder, capture ? pipeFds[1] : -1);
  childPid = pid;
  if (capture) {
    close(pipeFds[1]);
    char block[8192];
    for (;;) {
      ssize_t n = read(pipeFds[0], block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(block, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  childPid = 0;
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  } else {
    result.exitCode = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace arj
