/*
 * Translates the words of a command for a host program, one by one and in order. A word that does
 * not resolve is passed on unchanged.
 */
#include "tools/command/program/program_arguments.h"

#include "host/dos/path.h"
#include "tools/command/parse/wildcard_name.h"

namespace command {

std::string HostArgument(std::string_view word) {
  // The slash test comes first, so a word like "/tmp" is taken as a switch and not resolved.
  if (word.empty() || word.front() == '/' || word == "." || word == ".." || HasWildcards(word))
    return std::string(word);
  std::string host;
  if (dos::ResolvePath(word, host, true) != 0) return std::string(word);
  bool isPath = word.find_first_of("\\:/") != std::string_view::npos;
  if (isPath) return host;
  size_t slash = host.rfind('/');
  // Devices resolve outside the folder (/dev/null): give their host path.
  if (host.rfind("/dev/", 0) == 0 || slash == std::string::npos) return host;
  // A bare name stays bare and takes the host's spelling: "README.TXT" found as "/home/readme.txt"
  // gives "readme.txt".
  return host.substr(slash + 1);
}

std::vector<std::string> HostArguments(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const std::string& word : words) out.push_back(HostArgument(word));
  return out;
}

}  // namespace command
