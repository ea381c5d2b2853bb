// Tiny DOS .COM programs for the tests, assembled by hand into their bytes
// here: each does the steps asked for, in this order, through INT 21h, and
// ends with its exit code (function 4Ch). A step that DOS refuses ends the
// program at once with exit code 255.
#pragma once

#include <string>

namespace dosbox_test {

struct ComSteps {
  std::string changeDir;    // function 3Bh, before anything else
  int selectDrive = -1;     // function 0Eh (0 = A:)
  std::string copyInputTo;  // its standard input (up to 200 bytes) into this new file
  std::string writeTailTo;  // its command tail into this new file
  std::string print;        // written to its standard output
  int exitCode = 0;
};

// The bytes of the program.
std::string AssembleCom(const ComSteps& steps);

// The program most tests use: writes its command tail into OUT.TXT on
// the current drive and ends with exit code 42.
std::string WriterCom(int exitCode = 42);

}  // namespace dosbox_test
