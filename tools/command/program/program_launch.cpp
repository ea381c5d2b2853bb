
#include "tools/command/program/program_launch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "host/dos/errors.h"
#include "host/program.h"
#include "tools/command/batch.h"
#include "tools/command/interrupt.h"
#include "tools/command/messages.h"
#include "tools/command/program/dos_program.h"
#include "tools/command/program/program_arguments.h"
#include "tools/command/program/program_search.h"

namespace command {

void PublishEnvironment(const Environment& env) {
  clearenv();
  for (const std::string& entry : ChildEnvironment(env)) {
    size_t eq = entry.find('=');
    setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
  }
}

namespace {

// Puts the command's streams on the standard descriptors for the child, and
// back afterwards.
struct StandardStreams {
  int saved[2] = {-1, -1};

  explicit StandardStreams(const Streams& streams) {
    int wanted[2] = {streams.in, streams.out};
    for (int fd = 0; fd < 2; ++fd) {
      if (wanted[fd] == fd) continue;
      saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 3);
      dup2(wanted[fd], fd);
    }
  }
  ~StandardStreams() {
    for (int fd = 0; fd < 2; ++fd) {
      if (saved[fd] < 0) continue;
      dup2(saved[fd], fd);
      close(saved[fd]);
    }
  }
};

// Why a program file that was found did not run.
std::string FailureText(int error, const ProgramFile& program, const ParsedCommand& command) {
  if (error == dos::kErrInsufficientMemory) return "Insufficient memory";
  return msg::kCannotExecute + (program.dosPath.empty() ? command.name : program.dosPath);
}

// The arguments of a program: our DOS programs read their command tail
// themselves, as DOS programs do; the system's other programs get its words,
// host programs the words with DOS paths made host paths.
std::vector<std::string> ChildArguments(const ProgramFile& program, const ParsedCommand& command) {
  if (!program.dosCommand.empty()) {
    std::string_view tail = base::TrimBlanks(command.tail);
    std::vector<std::string> args = {program.dosCommand};
    if (!tail.empty()) args.emplace_back(tail);
    return args;
  }
  std::vector<std::string> words = SplitWords(command.tail, WordRules::kProgram);
  return program.systemProgram ? words : HostArguments(words);
}

void RunChild(Interpreter& interp, const ProgramFile& program, const ParsedCommand& command,
              const Streams& streams) {
  std::vector<std::string> args = ChildArguments(program, command);
  PublishEnvironment(interp.env);
  host::ScreenUse screen =
      IsTerminal(streams.out) ? host::ScreenUse::kDosScreen : host::ScreenUse::kSharedScreen;
  int exitCode = 0;
  int error;
  bool breakPressed = false;
  {
    StandardStreams standard(streams);
    error = host::RunProgramNotingBreak(program.hostPath, args, screen, exitCode, breakPressed);
  }
  // Ctrl-C while the program ran stops the batch file as it does in DOS.
  if (breakPressed) NoteInterrupt();
  if (error == dos::kErrFileNotFound) {
    SayLine(streams, msg::kBadCommand);
  } else if (error != 0) {
    SayLine(streams, FailureText(error, program, command));
  } else {
    interp.errorLevel = exitCode & 0xFF;
  }
}

}  // namespace

void RunExternal(Interpreter& interp, const ParsedCommand& command, const Streams& streams,
                 bool call) {
  ProgramFile program;
  if (!FindExternalProgram(interp, command.name, program)) {
    SayLine(streams, msg::kBadCommand);
    return;
  }
  if (program.batch) {
    std::vector<std::string> params = {command.name};
    for (std::string& word : SplitWords(command.tail, WordRules::kBatch))
      params.push_back(std::move(word));
    RunBatchFile(interp, program.dosPath, std::move(params), streams, call);
    return;
  }
  if (IsDosProgram(program)) {
    RunDosProgram(interp, program, command, streams);
    return;
  }
  RunChild(interp, program, command, streams);
}

}  // namespace command
