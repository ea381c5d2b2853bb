// MORE: its input, or the files it names, a screenful at a time; after each
// screenful "-- More --" waits for a key from the console. Output that does
// not go to a terminal is passed on without pauses.
//
//   MORE [[drive:][path]filename ...]       command | MORE       MORE < file
#include <fcntl.h>
#include <unistd.h>

#include "base/text.h"
#include "host/dos/errors.h"
#include "host/machine.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/command_line.h"
#include "tools/dos/text_lines.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr char kMorePrompt[] = "-- More --";

struct Screen {
  int rows = 25;
  int columns = 80;
};

Screen ScreenSize() {
  const host::MachineSegment& m = host::Machine();
  Screen screen;
  if (m.termRows > 2) screen.rows = m.termRows;
  if (m.termCols > 8) screen.columns = m.termCols;
  return screen;
}

// The console keys come from: the standard error when it is the terminal
// (as DOS's MORE reads them), else the process's terminal; -1 for none.
int OpenKeyboard(bool& opened) {
  opened = false;
  if (isatty(2)) return 2;
  int fd = open("/dev/tty", O_RDONLY | O_CLOEXEC);
  opened = fd >= 0;
  return fd;
}

// Screen rows a line takes, tabs at every 8th column.
int RowsOf(const std::string& line, int columns) {
  int width = 0;
  for (char c : line) width = c == '\t' ? (width / 8 + 1) * 8 : width + 1;
  return width == 0 ? 1 : (width + columns - 1) / columns;
}

class Paging {
 public:
  Paging(const ToolCall& call, int keyboard)
      : call_(call), keyboard_(keyboard), screen_(ScreenSize()) {}

  // Shows one line; false when Ctrl-C ends the showing.
  bool Show(const std::string& line) {
    int rows = RowsOf(line, screen_.columns);
    if (keyboard_ >= 0 && used_ + rows > screen_.rows - 1) {
      if (!Pause()) return false;
    }
    used_ += rows;
    SayLine(call_, line);
    return true;
  }

 private:
  bool Pause() {
    Say(call_, kMorePrompt);
    char key;
    bool ok = command::ReadKey(command::Streams{keyboard_, call_.streams.out}, key);
    SayLine(call_, "");
    used_ = 0;
    return ok && !command::InterruptPending();
  }

  const ToolCall& call_;
  int keyboard_;
  Screen screen_;
  int used_ = 0;
};

// Shows a text; false when Ctrl-C stopped it.
bool ShowText(Paging& paging, int fd) {
  LineReader reader(fd);
  for (std::string line; reader.Next(line);)
    if (!paging.Show(line)) return false;
  return !command::InterruptPending();
}

}  // namespace

int MoreCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  if (RefuseSwitches(call, args, {})) return 1;
  bool opened = false;
  int keyboard = command::IsTerminal(call.streams.out) ? OpenKeyboard(opened) : -1;
  Paging paging(call, keyboard);
  int exitCode = 0;
  if (args.params.empty()) {
    if (!ShowText(paging, call.streams.in)) exitCode = 1;
  }
  for (const std::string& name : args.params) {
    int fd = -1;
    int error = OpenText(name, fd);
    if (error != 0) {
      SayLine(call, error == dos::kErrAccessDenied || error == dos::kErrFileNotFound
                        ? msg::kFileNotFoundNamed + base::AsciiUpper(name)
                        : ErrorNaming(error, base::AsciiUpper(name)));
      exitCode = 1;
      continue;
    }
    bool whole = ShowText(paging, fd);
    close(fd);
    if (!whole) {
      exitCode = 1;
      break;
    }
  }
  if (opened) close(keyboard);
  return exitCode;
}

}  // namespace dostools
