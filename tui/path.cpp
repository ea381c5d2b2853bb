/*
 * Joins and splits DOS paths purely as text, and keeps one list directory for the whole program,
 * which the one-argument ListSubPath puts in front of a name.
 */
#include "tui/path.h"

#include <string>

namespace tui {
namespace {

std::string listDirectory;

}  // namespace

// Paths are not cut at the text length: a cut path would name another file.
std::string AddBackslash(std::string_view path) {
  std::string out(path);
  if (out.empty() || out.back() != '\\') out += '\\';
  return out;
}

std::string StripBackslash(std::string_view path) {
  std::string out(path);
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

std::string ParentPath(std::string_view path) {
  std::string stripped = StripBackslash(path);
  size_t cut = stripped.rfind('\\');
  return cut == std::string::npos ? "" : stripped.substr(0, cut + 1);
}

void SetListDirectory(std::string_view dir) { listDirectory = dir; }

const std::string& ListDirectory() { return listDirectory; }

std::string ListSubPath(std::string_view name) { return ListSubPath(listDirectory, name); }

// No separator is put between the two, so listDir must end in a backslash itself.
std::string ListSubPath(std::string_view listDir, std::string_view name) {
  return AddBackslash(std::string(listDir) + std::string(name));
}

}  // namespace tui
