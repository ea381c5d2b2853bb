// Sits in front of the real command interpreter in the tests that check the
// exact command lines the shell gives it: appends "[parameter line] in DOS
// current directory" to the file named by $COMSPEC_LOG, then becomes the
// interpreter named by $REAL_COMSPEC (a host path).
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/dos/dirs.h"
#include "host/machine.h"

int main(int argc, char** argv) {
  host::Machine();
  const char* log = std::getenv("COMSPEC_LOG");
  const char* real = std::getenv("REAL_COMSPEC");
  if (log == nullptr || real == nullptr) return 3;
  std::string line;
  for (int i = 1; i < argc; ++i) line += std::string(i > 1 ? " " : "") + argv[i];
  std::ofstream(log, std::ios::app) << "[" << line << "] in " << dos::CurrentPath() << "\n";
  argv[0] = const_cast<char*>(real);
  execv(real, argv);
  return 127;
}
