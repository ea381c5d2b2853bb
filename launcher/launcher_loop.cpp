#include "launcher/launcher_loop.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/files.h"
#include "host/keyboard/bios_keyboard.h"
#include "host/program.h"
#include "host/session.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_caps.h"
#include "launcher/handoff.h"
#include "launcher/home.h"

namespace launcher {
namespace {

enum class Step { kRunCommand, kRestart, kEnd, kEndWithMessage, kEndBySignal };

// One run of the shell and what it asks for.
Step RunShellOnce(LauncherState& state) {
  dos::ChangeDirAndDrive(state.homeDir);
  state.command.clear();
  int exitCode = 0;
  if (host::RunDosProgram(kShellProgram, {}, host::ScreenUse::kSharedScreen, exitCode,
                          &state.shellSignal) != 0) {
    return Step::kEndWithMessage;
  }
  if (state.shellSignal != 0) return Step::kEndBySignal;
  state.exitCode = exitCode & 0xFF;
  if (state.exitCode == handoff::kReload) return Step::kRestart;
  // The user quit: whatever became of the file, the shell has said so.
  if (state.exitCode == handoff::kQuit) return Step::kEnd;
  if (state.exitCode != handoff::kRunCommand) return Step::kEndWithMessage;
  if (handoff::ReadCommand(handoff::FilePath(state.homeDir), state.command) != 0) {
    return Step::kEndWithMessage;
  }
  return Step::kRunCommand;
}

// The command in whatever directory the shell left current; its exit code is
// not looked at, and a missing interpreter runs nothing.
void RunCommand(const std::string& command) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec == nullptr || *comspec == '\0') return;
  int exitCode = 0;
  host::RunDosProgram(comspec, {"/c", command}, host::ScreenUse::kDosScreen, exitCode);
}

// Ctrl-C and Ctrl-Break reach the launcher too while a command runs on the
// terminal: a handler that does nothing keeps it alive, and since exec puts
// caught signals back to their default, the command itself keeps its own.
struct BreakGuard {
  struct sigaction oldInt {
  }, oldQuit{};
  bool installed = false;
  static void Ignore(int) {}
  void Install() {
    if (installed) return;
    struct sigaction action {};
    action.sa_handler = Ignore;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt);
    sigaction(SIGQUIT, &action, &oldQuit);
    installed = true;
  }
  ~BreakGuard() {
    if (!installed) return;
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
  }
};

void WriteOnDosScreen(const std::string& text) {
  host::EnterDosScreen();
  std::printf("%s\r\n", text.c_str());
  std::fflush(stdout);
}

}  // namespace

std::string ShellSignalMessage(int signal) {
  const char* name = strsignal(signal);
  return base::AsciiUpper(kShellProgram) + " ended by signal " + std::to_string(signal) + " (" +
         (name ? name : "?") + ")";
}

int RunLauncher() {
  // The launcher leads the session: whatever way it ends, the session's
  // programs end with it and the terminal goes back to its normal mode and
  // main screen.
  host::RefuseUnusableTerminal();
  host::LeadSession();
  LauncherState state;
  BreakGuard breakGuard;
  state.startDir = dos::CurrentPath();
  state.homeDir = HomeDirectory(state.startDir);
  for (;;) {
    Step step = RunShellOnce(state);
    if (step == Step::kEnd || step == Step::kEndWithMessage || step == Step::kEndBySignal) {
      if (step == Step::kEndWithMessage) WriteOnDosScreen(kMissingShell);
      if (step == Step::kEndBySignal) WriteOnDosScreen(ShellSignalMessage(state.shellSignal));
      break;
    }
    if (step == Step::kRunCommand) {
      breakGuard.Install();
      RunCommand(state.command);
    }
    // Nothing typed during the command or the shell's last moments may reach
    // the next run of the shell.
    host::FlushTypeAhead();
  }
  dos::ChangeDirAndDrive(state.startDir);
  host::EnterDosScreen();
  return state.shellSignal != 0 ? 128 + state.shellSignal : 0;
}

}  // namespace launcher
