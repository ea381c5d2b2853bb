// Running Debian's arj: by its absolute path (/usr/bin/arj, or the program
// the setting TAMBRIL_ARJ names), directly with an argument vector and never
// through a shell, so that no file name is ever read as a command.
//
// arj's output always passes through the adapter, which shows host paths as
// DOS paths (arj_output.h). An arj that makes no progress (it keeps the
// processor busy but neither reads nor writes for kStallSeconds) is ended;
// so is an arj whose adapter is killed.
#pragma once

#include <string>
#include <vector>

#include "tools/arj/arj_output.h"

namespace arj {

constexpr int kStallSeconds = 5;

// The arj program to run.
std::string ArjProgram();

struct RunResult {
  int exitCode = -1;     // arj's exit code; -1 when it could not be started
  bool stalled = false;  // ended by the adapter: it made no progress
  std::string output;    // what it printed, when captured (paths rewritten)
};

struct RunOptions {
  std::string folder;            // arj's working folder ("" for ours)
  bool capture = false;          // collect the output instead of showing it
  std::vector<PathShown> paths;  // host paths shown as DOS paths
};

// Runs arj with args (not including the program name). While it runs, the
// adapter ignores the terminal's interrupt keys (arj gets them) and passes
// SIGTERM and SIGHUP on to it. A stalled arj is reported on standard output.
RunResult RunArj(const std::vector<std::string>& args, const RunOptions& options);

}  // namespace arj
