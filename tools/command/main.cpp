// COMMAND: the system's command interpreter. "/c " + a DOS command line runs
// that line and ends with the last ERRORLEVEL as exit code; "/k " runs it
// and stays; without either it reads command lines at a DOS prompt until
// EXIT or the end of its input.
#include <csignal>
#include <string>

#include "base/text.h"
#include "host/dos/boot_environment.h"
#include "host/machine.h"
#include "host/program_guard.h"
#include "tools/command/interpreter.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/command/parse/redirection.h"
#include "tools/command/program/program_search.h"

extern char** environ;

namespace {

// The parameter line: the arguments joined by blanks, as DOS hands a
// program its command tail.
std::string ParameterLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

void Interactive(command::Interpreter& interp) {
  command::Streams console;
  bool first = true;
  while (!interp.exitRequested) {
    if (interp.echoOn) command::Say(console, (first ? "" : "\r\n") + command::PromptText(interp));
    first = false;
    std::string line;
    if (!command::ReadLine(console, line)) break;
    command::TakeInterrupt();  // a Ctrl-C at the prompt only drops the line typed
    command::RunLine(interp, line, console);
  }
}

}  // namespace

static int CommandMain(int argc, char** argv) {
  command::CatchInterrupts();
  // A file that may grow no more is a full disk: the write fails and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  dos::ApplyBootEnvironment();
  host::Machine();  // names the session's segment in the environment children get
  command::RememberConsole();
  command::Interpreter interp;
  interp.env = command::EnvironmentFromHost(environ);
  interp.programFolder = command::OwnProgramFolder();

  std::string line = ParameterLine(argc, argv);
  std::string_view rest = base::TrimBlanks(line);
  std::string option = base::AsciiUpper(rest.substr(0, 2));
  if (option == "/C" || option == "/K") {
    rest.remove_prefix(2);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    command::RunLine(interp, rest, command::Streams{});
    if (option == "/C") return interp.errorLevel;
  }
  Interactive(interp);
  return interp.errorLevel;
}

int main(int argc, char** argv) {
  return host::GuardMain("COMMAND", [&] { return CommandMain(argc, argv); });
}
