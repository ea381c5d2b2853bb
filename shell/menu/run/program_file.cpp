/*
 * Picks the program's name out of a command line and looks for its file. A given extension allows
 * one exact file; without one, the three DOS extensions are tried in order and then the host's own
 * kind of executable.
 */
#include "shell/menu/run/program_file.h"

#include "host/dos/attributes.h"
#include "host/dos/search.h"
#include "host/program.h"
#include "tui/text.h"

namespace menu {
namespace {

bool PlainFileExists(const std::string& path) {
  dos::SearchRec rec;
  return dos::FindFirst(path, dos::kAttrArchive, rec) == 0;
}

}  // namespace

std::string ProgramWord(const std::string& command) {
  std::string first = tui::ExtractWords(1, 1, command);
  if (tui::UpperStr(first) == "WIN" && command.size() > 3) return tui::ExtractWords(2, 1, command);
  return first;
}

std::string ExtensionAtFirstDot(const std::string& text) {
  size_t dot = text.find('.');
  return dot == std::string::npos ? "" : text.substr(dot, 4);
}

bool ProgramFileExists(const std::string& base, const std::string& extension) {
  if (!extension.empty()) return PlainFileExists(base + extension);
  for (const char* ext : {".BAT", ".COM", ".EXE"}) {
    if (PlainFileExists(base + ext)) return true;
  }
  // On this host a program may also be an executable file without extension;
  // the three above were looked for already.
  size_t slash = base.rfind('\\');
  // A base without a directory or without a name gives FindProgram nothing to look for.
  if (slash == std::string::npos || slash + 1 == base.size()) return false;
  // For C:\PROG the slash is at 2 and is kept, since "C:" alone means the drive's current
  // directory.
  std::string dir = base.substr(0, slash == 2 ? 3 : slash);
  std::string found;
  return host::FindProgram(dir, base.substr(slash + 1), found) == 0;
}

}  // namespace menu
