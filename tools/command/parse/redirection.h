// Opening the files and devices that a command's input and output are sent
// to, and the temporary files that carry a pipe from one command to the next.
#pragma once

#include <string>
#include <string_view>

#include "tools/command/console.h"

namespace command {

// The console as the interpreter found it at start (CON).
void RememberConsole();
int ConsoleIn();
int ConsoleOut();

// An opened redirection target; output to PRN collects in a temporary file
// that goes to the printer when the target is closed.
struct OpenedTarget {
  int fd = -1;
  bool toPrinter = false;
  int writeError = 0;  // errno of the first failed write to it
};

// Opens a DOS file or device for output (created, or appended to). Returns 0
// or the DOS error.
int OpenOutputTarget(std::string_view dosName, bool append, OpenedTarget& target);
// Opens a DOS file or device for input. Returns 0 or the DOS error.
int OpenInputTarget(std::string_view dosName, OpenedTarget& target);
// Closes the target; output for the printer is printed now. Returns 0 or the
// printer's DOS error.
int CloseTarget(OpenedTarget& target);

// An anonymous temporary file, open for reading and writing; -1 on failure.
int OpenPipeFile();

}  // namespace command
