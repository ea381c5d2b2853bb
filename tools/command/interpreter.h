// The interpreter's state and the running of command lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/command/console.h"
#include "tools/command/environment.h"

namespace command {

// One batch file being run; CALL nests them.
struct BatchFrame {
  std::string dosPath;
  std::vector<std::string> lines;
  size_t next = 0;                  // index of the next line to run
  std::vector<std::string> params;  // %0, %1, ... after SHIFTs
  Streams streams;                  // where the batch file's output goes
};

struct Interpreter {
  Environment env;
  bool echoOn = true;
  int errorLevel = 0;
  bool exitRequested = false;
  bool batchesAborted = false;  // Ctrl-C ended every batch file in progress
  std::vector<BatchFrame> batches;
  std::string programFolder;  // host folder holding this program and its siblings
};

// Runs one command line: pipes, redirections, then each command.
void RunLine(Interpreter& interp, std::string_view line, const Streams& streams);

// Runs a command whose pipes and redirections are already dealt with (the
// command part of IF and FOR, each part of a pipe).
void RunCommand(Interpreter& interp, std::string_view text, const Streams& streams);

// The prompt as PROMPT (default $P$G) makes it, such as "C:\>".
std::string PromptText(const Interpreter& interp);

}  // namespace command
