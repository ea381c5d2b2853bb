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
};

// The whole run; the launcher's exit code (always 0).
int RunLauncher();

}  // namespace launcher
