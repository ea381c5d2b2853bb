/*
 * Decides whether a command-line pattern names an archive member. SpecMatches splits the pattern
 * into parts and compares them with the member's host and DOS names through PartMatches;
 * AnySpecMatches tries a list until one fits.
 */
#include "tools/archive/members/member_match.h"

#include <strings.h>

#include "base/text.h"
#include "host/dos/search.h"

namespace archive {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Empty and "." parts are dropped, so "docs//./A.TXT" gives "docs" and "A.TXT", and "/A.TXT"
// counts as having no folder part.
std::vector<std::string> SplitSpec(std::string_view spec) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= spec.size()) {
    size_t end = start;
    while (end < spec.size() && !IsSeparator(spec[end])) ++end;
    std::string_view part = spec.substr(start, end - start);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

// Wildcards are tried on the DOS name only; a plain name may equal either the DOS or the host
// name.
bool PartMatches(const std::string& spec, const std::string& host, const std::string& dosName) {
  if (spec.find_first_of("*?") != std::string::npos) {
    return dos::MatchesPattern(base::AsciiUpper(spec), dosName);
  }
  return strcasecmp(spec.c_str(), dosName.c_str()) == 0 ||
         strcasecmp(spec.c_str(), host.c_str()) == 0;
}

}  // namespace

bool SpecMatches(std::string_view spec, const std::vector<std::string>& hostParts,
                 const std::vector<std::string>& dosParts) {
  std::vector<std::string> parts = SplitSpec(spec);
  if (parts.empty() || hostParts.empty() || hostParts.size() != dosParts.size()) return false;
  if (parts.size() == 1) return PartMatches(parts[0], hostParts.back(), dosParts.back());
  if (parts.size() != hostParts.size()) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!PartMatches(parts[i], hostParts[i], dosParts[i])) return false;
  }
  return true;
}

bool AnySpecMatches(const std::vector<std::string>& specs,
                    const std::vector<std::string>& hostParts,
                    const std::vector<std::string>& dosParts) {
  if (specs.empty()) return true;
  for (const std::string& spec : specs) {
    if (SpecMatches(spec, hostParts, dosParts)) return true;
  }
  return false;
}

}  // namespace archive
