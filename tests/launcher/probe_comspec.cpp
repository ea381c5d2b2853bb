// Stands in for the command interpreter in the tests of the launcher's
// exit-code table: appends its arguments and the DOS current directory to
// commands.log in $PROBE_DIR.
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/dos/dirs.h"
#include "host/machine.h"

int main(int argc, char** argv) {
  host::Machine();
  const char* dir = std::getenv("PROBE_DIR");
  if (dir == nullptr) return 3;
  std::string args;
  for (int i = 1; i < argc; ++i) args += std::string(i > 1 ? " " : "") + argv[i];
  std::ofstream(std::string(dir) + "/commands.log", std::ios::app)
      << "[" << args << "] in " << dos::CurrentPath() << "\n";
  return 0;
}
