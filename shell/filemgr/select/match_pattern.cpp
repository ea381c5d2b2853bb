#include "shell/filemgr/select/match_pattern.h"

namespace filemgr {
namespace {

struct Parts {
  std::string_view name;
  std::string_view extension;
};

Parts Split(std::string_view text) {
  size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1, 3)};
}

// "*" any run, "?" one character; iterative with one point to back up to,
// which is enough for patterns of a few characters.
bool Wildcard(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchPattern(std::string_view pattern, std::string_view name) {
  Parts p = Split(pattern.substr(0, 12));
  Parts n = Split(name.substr(0, 12));
  return Wildcard(p.name, n.name) && Wildcard(p.extension, n.extension);
}

}  // namespace filemgr
