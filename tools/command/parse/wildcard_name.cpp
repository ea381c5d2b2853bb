/*
 * Builds a target name from a source name and a wildcard pattern. Both are split at their last dot
 * and the fields mapped apart, so "GOLF.TXT" under "*.BAK" gives "GOLF.BAK".
 */
#include "tools/command/parse/wildcard_name.h"

namespace command {
namespace {

struct NameParts {
  std::string_view name;
  std::string_view ext;
  bool hasDot = false;
};

NameParts SplitAtLastDot(std::string_view text) {
  size_t dot = text.rfind('.');
  // A dot in first place starts the name and does not mark an extension.
  if (dot == std::string_view::npos || dot == 0) return {text, {}, false};
  return {text.substr(0, dot), text.substr(dot + 1), true};
}

std::string MapField(std::string_view source, std::string_view pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '*') {
      // The rest is taken from the star's own position: "GOLF" under "B*" gives "BOLF". Pattern
      // text after the star is ignored.
      if (i < source.size()) out += source.substr(i);
      break;
    }
    if (c == '?') {
      if (i < source.size()) out += source[i];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string MapWildcardName(std::string_view source, std::string_view pattern) {
  if (pattern == "*" || pattern == "*.*") return std::string(source);
  NameParts from = SplitAtLastDot(source);
  NameParts to = SplitAtLastDot(pattern);
  std::string name = MapField(from.name, to.name);
  std::string ext = to.hasDot ? MapField(from.ext, to.ext) : std::string();
  // An empty extension also drops the dot, so the pattern "*." strips the extension.
  return ext.empty() ? name : name + "." + ext;
}

}  // namespace command
