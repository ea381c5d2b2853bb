// What every archiver does before and after its work: temporary files are
// cleaned up on a kill, the DOS current directory comes from the host
// working folder, the command line is read into the tool's options; at the
// end, output that could not be written (a listing redirected onto a full
// disk) is reported and fails the run.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/archive/argument_paths.h"
#include "tools/archive/exit_codes.h"
#include "tools/archive/files/temp_registry.h"
#include "tools/archive/members/printable.h"

namespace archive {

// The switches ("-o", "-rp") before the archive name, each handed to
// parseSwitch, then the archive name; next is the word after it.
bool ReadSwitchesAndArchive(
    const std::vector<std::string>& words,
    const std::function<bool(const std::string&, std::string&)>& parseSwitch,
    std::string& archiveWord, size_t& next, std::string& error);

// Starts a tool named `name` ("PKZIP"): a bad or empty command line prints
// the error and the usage. Returns kExitOk to go on, else the exit code.
template <typename Options>
int StartTool(int argc, char** argv, const char* name, void (*printUsage)(),
              bool (*parse)(const std::vector<std::string>&, Options&, std::string&),
              Options& options) {
  InstallTempCleanup();
  AdoptHostWorkingDir();
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    printUsage();
    return kExitUsage;
  }
  std::string error;
  if (!parse(words, options, error)) {
    std::printf("%s: %s\n", name, Printable(error).c_str());
    printUsage();
    return kExitUsage;
  }
  return kExitOk;
}

// Flushes standard output; when any of it could not be written, says so on
// standard error and returns writeErrorCode, else code.
int EndTool(const char* name, int code, int writeErrorCode);

}  // namespace archive
