// Running Debian's arj: by its absolute path (/usr/bin/arj, or the program
// the setting TAMBRIL_ARJ names), directly with an argument vector and never
// through a shell, so that no file name is ever read as a command.
#pragma once

#include <string>
#include <vector>

namespace arj {

// The arj program to run.
std::string ArjProgram();

struct RunResult {
  int exitCode = -1;   // arj's exit code; -1 when it could not be started
  std::string output;  // what it printed, when captured
};

// Runs arj with args (not including the program name) in folder. With
// capture, its standard output is collected instead of shown. While it runs,
// the adapter ignores the terminal's interrupt keys (arj gets them) and
// passes SIGTERM and SIGHUP on to it.
RunResult RunArj(const std::vector<std::string>& args, const std::string& folder, bool capture);

}  // namespace arj
