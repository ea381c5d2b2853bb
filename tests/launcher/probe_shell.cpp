// Stands in for the menu shell in the tests of the launcher's exit-code
// table. Each run appends a line to runs.log in $PROBE_DIR and follows line k
// of plan.txt there (k = this run): "EXIT|INI|DIR", where INI is the first
// line to write into tambril.ini in the current directory ("-" removes the
// file) and DIR a DOS directory to leave current ("-" for none); an EXIT of
// "signal N" ends the run by signal N. A run past the plan quits (exit 1, no
// file change).
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/dos/dirs.h"
#include "host/machine.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '|')) fields.push_back(field);
  while (fields.size() < 3) fields.push_back("-");
  return fields;
}

}  // namespace

int main() {
  host::Machine();
  const char* dir = std::getenv("PROBE_DIR");
  if (dir == nullptr) return 3;
  std::string probe = dir;
  int runs = 0;
  {
    std::ifstream log(probe + "/runs.log");
    std::string line;
    while (std::getline(log, line)) ++runs;
  }
  std::ofstream(probe + "/runs.log", std::ios::app) << dos::CurrentPath() << "\n";
  std::ifstream plan(probe + "/plan.txt");
  std::string line;
  for (int i = 0; i <= runs; ++i) {
    if (!std::getline(plan, line)) return 1;
  }
  std::vector<std::string> fields = Split(line);
  if (fields[1] == "-") {
    std::remove("TAMBRIL.INI");
  } else {
    std::ofstream("TAMBRIL.INI", std::ios::trunc) << fields[1] << "\r\n0\r\n0\r\n0\r\n";
  }
  if (fields[2] != "-") dos::ChangeDirAndDrive(fields[2]);
  if (fields[0].rfind("signal ", 0) == 0) {
    int sig = std::atoi(fields[0].c_str() + 7);
    signal(sig, SIG_DFL);
    raise(sig);
  }
  return std::atoi(fields[0].c_str());
}
