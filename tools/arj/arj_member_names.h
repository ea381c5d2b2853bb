// The members of an ARJ archive with their checked paths and DOS names, for
// matching the names a user (or the shell's listing) gives.
#pragma once

#include <string>
#include <vector>

#include "tools/archive/members/member_path.h"
#include "tools/arj/arj_headers.h"

namespace arj {

struct NamedMember {
  const ArjMember* member = nullptr;
  archive::MemberPath path;
  std::string refusal;                // why it may not be unpacked, "" when safe
  std::vector<std::string> dosParts;  // DOS names of path.parts when safe
};

std::vector<NamedMember> NameMembers(const ArjArchive& archive);

// The members the names select (all when names is empty).
std::vector<const NamedMember*> SelectMembers(const std::vector<NamedMember>& members,
                                              const std::vector<std::string>& names);

// True when arj cannot handle this name as the start of a path: Debian's arj
// never finishes on a stored name, or an output name, beginning with ".".
bool BeginsWithDot(const std::string& name);

}  // namespace arj
