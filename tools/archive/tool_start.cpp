/*
 * Reads the leading switches and the archive name, and turns failed standard output into an error
 * exit.
 */
#include "tools/archive/tool_start.h"

#include <cerrno>

#include "host/dos/error_text.h"

namespace archive {

bool ReadSwitchesAndArchive(
    const std::vector<std::string>& words,
    const std::function<bool(const std::string&, std::string&)>& parseSwitch,
    std::string& archiveWord, size_t& next, std::string& error) {
  size_t i = 0;
  // A lone "-" is no switch, so it becomes the archive name.
  for (; i < words.size() && words[i].size() > 1 && words[i][0] == '-'; ++i) {
    if (!parseSwitch(words[i], error)) return false;
  }
  if (i >= words.size()) {
    error = "No zip file specified";
    return false;
  }
  archiveWord = words[i];
  next = i + 1;
  return true;
}

int EndTool(const char* name, int code, int writeErrorCode) {
  // Cleared so that an earlier failed write, remembered by ferror alone, gives EIO rather than a
  // stale errno.
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "%s: %s\n", name, dos::HostErrorText(error).c_str());
  return writeErrorCode;
}

}  // namespace archive
