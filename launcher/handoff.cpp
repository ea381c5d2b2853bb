/*
 * Reads the handoff file whole through the DOS file layer and splits it into lines, of which
 * ReadCommand takes the first.
 */
#include "launcher/handoff.h"

#include "base/text.h"
#include "host/dos/files.h"

namespace handoff {

std::string FilePath(const std::string& home) { return base::JoinDosPath(home, kFileName); }

int ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  int handle = -1;
  int error = dos::Open(path, dos::kOpenRead, handle);
  if (error != 0) return error;
  std::string text;
  char buffer[4096];
  size_t done = 0;
  // Ends at a read of zero bytes or at an error; after an error `lines` stays empty, so no partial
  // file is passed on.
  while ((error = dos::Read(handle, buffer, sizeof buffer, done)) == 0 && done > 0) {
    text.append(buffer, done);
  }
  dos::Close(handle);
  if (error == 0) lines = base::SplitDosLines(text, kLineMax);
  return error;
}

int ReadCommand(const std::string& path, std::string& command) {
  std::vector<std::string> lines;
  int error = ReadLines(path, lines);
  command = error == 0 && !lines.empty() ? lines[kCommand] : "";
  return error;
}

}  // namespace handoff
