// The printer on LPT1. TAMBRIL_PRINTER says where printing goes:
//   "off"                  nowhere: the printer is off line
//   "file:/path/to/file"   appended to a file
//   "lp -d office"         a command that takes the job on its standard input
//                          (run directly, never through a shell), as UTF-8
//                          text: the job's code page 437 bytes are converted
// By default lp when it is installed, otherwise off.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dos {
struct PrinterHook;
}

namespace host {

struct PrinterTarget {
  enum Kind { kOff, kFile, kCommand } kind = kOff;
  std::string file;
  std::vector<std::string> command;
};

PrinterTarget PrinterSetting();
// The printer answers (the file can be written, the command exists).
bool PrinterReady();
// Sends bytes to the current job, starting one when none is open; 0 or a DOS
// error (152 off line, 160 write fault). A file gets the bytes as they are.
int PrinterWrite(const void* data, size_t size);
// Ends the job: the file is closed, the command gets end of input and is
// waited for. 0 or 160 when the command failed.
int PrinterEndJob();

// The hook through which DOS writes to PRN and LPT1 reach this printer.
dos::PrinterHook SystemPrinterHook();

}  // namespace host
