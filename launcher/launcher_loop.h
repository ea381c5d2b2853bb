// The launcher's loop: it runs the menu shell, and whenever the shell ends
// with a command to run, runs it through the command interpreter and starts
// the shell again.
#pragma once

#include <string>

namespace launcher {

constexpr const char* kShellProgram = "tambrilm.exe";
constexpr const char* kMissingShell = "Missing TAMBRILM.EXE!!!";

struct LauncherState {
  std::string startDir;
  std::string homeDir;
  std::string command;
  int exitCode = 0;
  int shellSignal = 0;  // the signal that ended the shell, 0 when it ended itself
};

// What the launcher says when the shell was ended by a signal, e.g.
// "TAMBRILM.EXE ended by signal 15 (Terminated)".
std::string ShellSignalMessage(int signal);

// The whole run; the launcher's exit code: 0, or 128 + the signal that ended
// the shell.
int RunLauncher();

}  // namespace launcher
