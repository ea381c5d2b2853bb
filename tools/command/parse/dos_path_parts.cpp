/*
 * Cuts a typed path after its last backslash, slash or colon and joins such halves again, purely
 * as text.
 */
#include "tools/command/parse/dos_path_parts.h"

namespace command {

PathParts SplitDosPath(std::string_view path) {
  size_t cut = path.find_last_of("\\/:");
  if (cut == std::string_view::npos) return {"", std::string(path)};
  // The separator stays with the folder: "C:X" gives "C:" and "X", while "C:\X\" gives an empty
  // name.
  return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string JoinDosPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/' && out.back() != ':') out += '\\';
  out += name;
  return out;
}

bool MatchesEverything(std::string_view name) {
  return name == "*.*" || name == "*" || name == "????????.???" || name == "*.???" ||
         name == "????????.*";
}

}  // namespace command
