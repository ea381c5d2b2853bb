#include "host/session.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/machine.h"
#include "host/terminal/terminal.h"

namespace host {
namespace {

constexpr int kChildGraceMs = 600;
// Signals that end a program: those a program may take over itself before
// (COMMAND's Ctrl-C, an archiver that ignores SIGXFSZ), and the crashes,
// whose handler of before (a sanitizer's report) runs after ours.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGXCPU, SIGXFSZ};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS};
struct sigaction crashHandlers[NSIG];  // what was there before ours

bool joined = false;
bool parentWasOwner = false;
volatile sig_atomic_t waitedChild = 0;
volatile sig_atomic_t continued = 0;

// The segment of this program's session; set before any handler is installed.
MachineSegment& M() { return Machine(); }
bool Owner() { return OwnsMachine(); }

void SleepMs(int ms) {
  struct timespec t = {0, ms * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Waits for the child to end, up to the grace; then ends it for good.
void ReapChild(pid_t child) {
  if (child <= 0) return;
  for (int waited = 0;; waited += 10) {
    int status = 0;
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child || (r < 0 && errno == ECHILD)) return;
    if (waited == kChildGraceMs) kill(child, SIGKILL);
    if (waited > kChildGraceMs + 400) return;
    SleepMs(10);
  }
}

// tcsetpgrp from a process outside the foreground group raises SIGTTOU.
void SetForeground(pid_t group) {
  if (group <= 0 || TerminalFd() < 0) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void RestoreForeground() {
  if (M().userForeground > 0 && InForeground()) SetForeground(M().userForeground);
}

bool OwnerGone() {
  if (Owner()) return false;
  if (parentWasOwner && getppid() != M().ownerPid) return true;
  return kill(M().ownerPid, 0) < 0 && errno == ESRCH;
}

// One program ends the session: the first to claim it.
bool ClaimEnding() {
  int32_t none = 0;
  int32_t me = getpid();
  if (__atomic_compare_exchange_n(&M().endingPid, &none, me, false, __ATOMIC_SEQ_CST,
                                  __ATOMIC_SEQ_CST))
    return true;
  return none == me;
}

// The rest of the session ends by `forward`; then the terminal, its
// foreground and the machine segment are given back.
void EndWholeSession(int forward) {
  if (!ClaimEnding()) return;
  pid_t child = waitedChild;
  if (M().sessionGroup > 0) {
    kill(-M().sessionGroup, forward);
  } else if (child > 0) {
    kill(child, forward);
  }
  ReapChild(child);
  GiveBackTerminal();
  RestoreForeground();
  RemoveMachineFile();
}

bool IsCrashSignal(int sig) {
  for (int c : kCrashSignals)
    if (c == sig) return true;
  return false;
}

void OnFatalSignal(int sig, siginfo_t*, void*) {
  // A crash is this program's own: the others of the session hang up.
  bool crash = IsCrashSignal(sig);
  int forward = crash ? SIGHUP : sig;
  if (Owner() || OwnerGone()) {
    // The signal pending for this program as a member of its own group must
    // not run this handler a second time.
    if (forward != sig) signal(forward, SIG_IGN);
    EndWholeSession(forward);
  } else if (!crash && waitedChild > 0) {
    kill(waitedChild, sig);
    ReapChild(waitedChild);
  }
  // The handler of before (the default, or a sanitizer's) ends the program.
  if (crash) {
    sigaction(sig, &crashHandlers[sig], nullptr);
  } else {
    signal(sig, SIG_DFL);
  }
  raise(sig);
}

void OnStop(int) {
  int saved = errno;
  if (!M().onDosScreen || M().terminalRaw) GiveBackTerminal();
  M().sessionStopped = 1;
  RestoreForeground();
  if (M().sessionGroup > 0) {
    kill(-M().sessionGroup, SIGSTOP);
  } else {
    raise(SIGSTOP);
  }
  errno = saved;
}

void OnContinue(int) {
  int saved = errno;
  continued = 1;
  if (Owner() && M().sessionStopped) {
    M().sessionStopped = 0;
    if (M().userForeground > 0) SetForeground(M().sessionGroup);
    if (M().sessionGroup > 0) kill(-M().sessionGroup, SIGCONT);
  }
  errno = saved;
}

void OnExit() {
  // A program of the session leaves the terminal to its parent, which goes
  // on drawing; the first program gives it back.
  if (!Owner() || !ClaimEnding()) return;
  GiveBackTerminal();
  RestoreForeground();
}

// A program that has set a signal's handling itself before (COMMAND's
// Ctrl-C, an archiver that ignores SIGXFSZ) keeps it.
bool Untouched(int sig) {
  struct sigaction current = {};
  sigaction(sig, nullptr, &current);
  return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
}

void Install(int sig, void (*handler)(int)) {
  if (!Untouched(sig)) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void InstallFatal(int sig, struct sigaction* before) {
  struct sigaction action = {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO;
  sigfillset(&action.sa_mask);
  sigaction(sig, &action, before);
}

}  // namespace

void JoinSession() {
  if (joined) return;
  joined = true;
  Headless();  // decided now, not first in a signal handler
  bool owner = Owner();
  if (owner && M().sessionGroup == 0 && getpgrp() == getpid()) M().sessionGroup = getpid();
  std::atexit(OnExit);
  for (int sig : kEndSignals)
    if (Untouched(sig)) InstallFatal(sig, nullptr);
  for (int sig : kCrashSignals) InstallFatal(sig, &crashHandlers[sig]);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  // A printer command or pipe that goes away is a write error, not an end.
  if (Untouched(SIGPIPE)) signal(SIGPIPE, SIG_IGN);
  if (owner) return;
  parentWasOwner = getppid() == M().ownerPid;
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGHUP);
#endif
  if (OwnerGone()) raise(SIGHUP);  // gone before the death signal was asked for
}

void LeadSession() {
  MachineSegment& m = Machine();
  JoinSession();
  if (!Owner()) return;
  // Started by a shell without job control, the launcher makes its own
  // group the terminal's foreground, to give it back at the end. In the
  // background it stays in the group of its job, which the shell's fg
  // brings to the foreground.
  pid_t old = getpgrp();
  bool foreground = TerminalFd() >= 0 && tcgetpgrp(STDIN_FILENO) == old;
  if (old != getpid() && foreground && setpgid(0, 0) == 0) {
    SetForeground(getpid());
    m.userForeground = old;
  }
  m.sessionGroup = getpgrp() == getpid() ? getpid() : 0;
}

void SetWaitedChild(pid_t pid) { waitedChild = pid; }

bool InForeground() {
  if (TerminalFd() < 0) return true;
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

bool TakeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

}  // namespace host
