// DOSTOOLS: the DOS programs of C:\DOS (ATTRIB, CHOICE, DELTREE, FIND, LABEL,
// MEM, MORE, MOVE, SORT, SUBST, TREE, XCOPY) in one executable. It runs the
// program its link is named after (C:\DOS\XCOPY.EXE), or the one its first
// argument names; the other arguments, joined by blanks, are the command
// tail. Ctrl-C and the signals that end a program only stop it at a point
// where no file is half-written; the ending signals then end it as usual.
#include <csignal>
#include <string>
#include <string_view>

#include "host/dos/boot_environment.h"
#include "host/machine.h"
#include "host/program_guard.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/dos_command_names.h"
#include "tools/dos/dos_tool.h"

extern char** environ;

namespace {

std::string_view BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// After a stop for SIGTERM or SIGHUP the program ends by that signal, so that
// whoever sent it sees it did.
void EndByStopSignal() {
  int signal = command::PendingSignal();
  if (signal != SIGTERM && signal != SIGHUP) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

int ToolsMain(int argc, char** argv) {
  int first = 1;
  std::string_view name = dostools::DosCommandOf(BaseName(argc > 0 ? argv[0] : ""));
  if (name.empty() && argc > 1) {
    name = dostools::DosCommandOf(argv[1]);
    first = 2;
  }
  dostools::Tool tool = dostools::ToolNamed(name);
  if (tool == nullptr) {
    command::SayLine(command::Streams{}, "Bad command or file name");
    return 1;
  }
  command::CatchStopSignals();
  // A file that may grow no more is a full disk: the write fails and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  dos::ApplyBootEnvironment();
  host::Machine();  // the session's drives and current directories
  dostools::ToolCall call;
  call.name = std::string(name);
  for (int i = first; i < argc; ++i) {
    if (i > first) call.tail += ' ';
    call.tail += argv[i];
  }
  call.env = command::EnvironmentFromHost(environ);
  int exitCode = tool(call);
  EndByStopSignal();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  return host::GuardMain("DOSTOOLS", [&] { return ToolsMain(argc, argv); });
}
