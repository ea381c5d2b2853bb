// What TAMBRIL does with its command line and its terminal before anything
// else happens: --help and --version are answered as every POSIX program
// answers them, an unknown option is refused, and without a terminal to draw
// on it says so instead of starting the shell.
#pragma once

#include <string>

namespace launcher {

struct StartCheck {
  bool start = true;     // go on and start the session
  int exitCode = 0;      // else end at once with this code...
  std::string out, err;  // ...after writing these to standard output and error
};

// `terminal`: standard input and output are a terminal (or a headless
// session was asked for with TAMBRIL_DISPLAY=none).
StartCheck CheckStart(int argc, const char* const* argv, bool terminal);

// The terminal test of CheckStart for this process.
bool HasTerminal();

}  // namespace launcher
