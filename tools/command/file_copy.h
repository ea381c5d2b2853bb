// Writing a file whole from one or more sources, so that a failure on the
// way (a full disk, a read error) leaves the old target as it was.
#pragma once

#include <string>
#include <vector>

namespace command {

struct CopySource {
  std::string hostPath;      // a host file, or empty when fd is given
  int fd = -1;               // an input stream (the console)
  bool stopAtCtrlZ = false;  // text ends at the first Ctrl-Z
};

// Writes the sources one after another into a new file beside target, then
// puts it in target's place. keepTime gives the target the first source's
// modification time. The target keeps its permissions when it exists.
// Returns 0 or the DOS error.
int WriteFileFrom(const std::vector<CopySource>& sources, const std::string& targetHost,
                  bool keepTime);

// Reads the sources to their end and writes them to an open descriptor (a
// device). Returns 0 or the DOS error.
int StreamFilesTo(const std::vector<CopySource>& sources, int fd);

// True when both host paths name the same existing file.
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace command
