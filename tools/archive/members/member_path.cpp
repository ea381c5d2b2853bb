/*
 * Takes a stored member name apart at its separators and refuses it with a reason if it breaks a
 * rule. JoinParts puts leading parts together again.
 */
#include "tools/archive/members/member_path.h"

namespace archive {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string CheckMemberName(std::string_view stored, MemberPath& path) {
  path = {};
  if (stored.empty()) return "empty name";
  for (char c : stored) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly fall below 0x20.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return "control character in name";
  }
  if (IsSeparator(stored.front())) return "absolute path";
  if (stored.size() >= 2 && IsLetter(stored[0]) && stored[1] == ':') return "drive letter in name";
  path.isFolder = IsSeparator(stored.back());
  size_t start = 0;
  while (start <= stored.size()) {
    size_t end = start;
    while (end < stored.size() && !IsSeparator(stored[end])) ++end;
    std::string_view part = stored.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return "parent folder (..) in name";
    path.parts.emplace_back(part);
  }
  // Reached by names such as "./", which are not empty but leave no part.
  if (path.parts.empty()) return "empty name";
  return "";
}

// A count below the number of parts gives a folder path: {"A","B","C"} with 2 gives "A/B", with 0
// an empty string.
std::string JoinParts(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

}  // namespace archive
