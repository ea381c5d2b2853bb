// A host program for the interpreter's tests: it appends its working folder,
// its arguments and (when PROBE_STDIN is set) its standard input to the file
// PROBE_LOG names, and ends with the code an argument "exit=N" asks for.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* logPath = std::getenv("PROBE_LOG");
  FILE* log = logPath ? std::fopen(logPath, "a") : nullptr;
  char cwd[PATH_MAX] = "";
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
  int code = 0;
  if (log) std::fprintf(log, "cwd=%s\n", cwd);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "exit=", 5) == 0) code = std::atoi(argv[i] + 5);
    if (log) std::fprintf(log, "arg=%s\n", argv[i]);
  }
  if (log && std::getenv("PROBE_STDIN")) {
    std::string input;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) input.append(buffer, got);
    std::fprintf(log, "stdin=%s\n", input.c_str());
  }
  if (log) std::fclose(log);
  std::printf("probe ran\n");
  return code;
}
