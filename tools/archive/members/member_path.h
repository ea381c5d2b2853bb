// The stored name of an archive member, taken apart and checked before
// anything is written for it. A member may only ever land inside the target
// folder: names with a ".." component, an absolute path or a drive letter are
// refused, and so are names holding control characters (a newline would
// split the one-name-a-line lists that other programs read). "\" counts as a
// separator as well as "/" (DOS archivers wrote either).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace archive {

struct MemberPath {
  std::vector<std::string> parts;  // folders then the name, never "", "." or ".."
  bool isFolder = false;           // the stored name ends in a separator
};

// Empty when the name is safe (path filled), else why it is refused.
std::string CheckMemberName(std::string_view stored, MemberPath& path);

// The parts joined with "/".
std::string JoinParts(const std::vector<std::string>& parts, size_t count);

}  // namespace archive
