/*
 * Sorts an ARJ command line into command, switches, archive, base folder and member names, and
 * answers questions about the switches. Switches are kept as typed, dash included, in their order,
 * and are compared without regard to case.
 */
#include "tools/arj/arj_command.h"

#include <strings.h>
#include <sys/stat.h>

#include "base/text.h"
#include "tools/archive/argument_paths.h"

namespace arj {
namespace {

// Expects a lowercase word and compares all of it, so a longer word starting with a known letter
// is kOther.
Kind KindOf(const std::string& lower) {
  if (lower == "x" || lower == "e") return Kind::kExtract;
  if (lower == "l") return Kind::kList;
  if (lower == "a" || lower == "u" || lower == "f" || lower == "m") return Kind::kPack;
  if (lower == "d") return Kind::kDelete;
  if (lower == "t" || lower == "v" || lower == "p" || lower == "s" || lower == "w") {
    return Kind::kRead;
  }
  return Kind::kOther;
}

bool EndsInSeparator(const std::string& w) {
  return !w.empty() && (w.back() == '\\' || w.back() == '/');
}

// The command interpreter hands over the host path of an existing folder
// without its trailing separator; for extraction such a path (no member
// name is absolute) is the base folder too.
bool IsAbsoluteFolder(const std::string& w) {
  bool absolute = (!w.empty() && w[0] == '/') || (w.size() >= 2 && w[1] == ':');
  struct stat st;
  return absolute && w[0] == '/' && stat(w.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Matches the whole switch, unlike HasPrefix, which also accepts one with a value attached.
bool ArjCommand::Has(const std::string& sw) const {
  for (const std::string& s : switches) {
    if (strcasecmp(s.c_str(), sw.c_str()) == 0) return true;
  }
  return false;
}

bool ArjCommand::HasPrefix(const std::string& prefix) const {
  for (const std::string& s : switches) {
    if (strncasecmp(s.c_str(), prefix.c_str(), prefix.size()) == 0) return true;
  }
  return false;
}

// Each entry of drop is a prefix: "-v" removes "-v" and "-V1440" alike. The closing "-+" is added
// after the filtering, so drop cannot remove it.
std::vector<std::string> PassedSwitches(const ArjCommand& cmd,
                                        const std::vector<std::string>& drop) {
  std::vector<std::string> out;
  for (const std::string& s : cmd.switches) {
    bool dropped = false;
    for (const std::string& d : drop) {
      if (strncasecmp(s.c_str(), d.c_str(), d.size()) == 0) dropped = true;
    }
    if (!dropped) out.push_back(s);
  }
  out.push_back("-+");
  return out;
}

// The first match wins: "-V1440" with prefix "-v" gives "1440". An empty result can mean either no
// such switch or one without a value; HasPrefix tells them apart.
std::string SwitchValue(const ArjCommand& cmd, const std::string& prefix) {
  for (const std::string& s : cmd.switches) {
    if (strncasecmp(s.c_str(), prefix.c_str(), prefix.size()) == 0) return s.substr(prefix.size());
  }
  return "";
}

bool WordNamesFile(const std::string& word) {
  std::string host;
  struct stat st;
  // lstat lets a symbolic link count even when its target is missing.
  return archive::ResolveWord(word, true, host) == 0 && lstat(host.c_str(), &st) == 0;
}

bool ParseArjCommand(const std::vector<std::string>& words, ArjCommand& cmd, std::string& error,
                     bool (*isFile)(const std::string&)) {
  // Clears what an earlier parse left, since switches are appended below.
  cmd = {};
  if (words.empty()) {
    error = "No command given";
    return false;
  }
  cmd.command = words[0];
  std::string lower = base::AsciiLower(cmd.command);
  cmd.kind = KindOf(lower);
  cmd.flatExtract = lower == "e";
  cmd.move = lower == "m";
  bool switchesEnded = false;
  std::vector<std::string> rest;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (!switchesEnded && w == "--") {
      // Just the first "--" is swallowed; later words, dashed or not, are names.
      switchesEnded = true;
    } else if (!switchesEnded && w.size() > 1 && w[0] == '-' &&
               (rest.empty() || !isFile || !isFile(w))) {
      cmd.switches.push_back(w);
    } else {
      rest.push_back(w);
    }
  }
  if (rest.empty()) {
    error = "No archive name given";
    return false;
  }
  cmd.archive = rest[0];
  size_t next = 1;
  if (next < rest.size() && (EndsInSeparator(rest[next]) ||
                             (cmd.kind == Kind::kExtract && IsAbsoluteFolder(rest[next])))) {
    cmd.baseFolder = rest[next++];
  }
  cmd.names.assign(rest.begin() + static_cast<long>(next), rest.end());
  return true;
}

}  // namespace arj
