#include "tools/arj/arj_member_names.h"

#include "tools/archive/members/member_match.h"
#include "tools/archive/members/member_names.h"

namespace arj {

std::vector<NamedMember> NameMembers(const ArjArchive& archive) {
  std::vector<NamedMember> out;
  std::vector<std::vector<std::string>> safe;
  for (const ArjMember& m : archive.members) {
    NamedMember n;
    n.member = &m;
    n.refusal = archive::CheckMemberName(m.name, n.path);
    if (n.refusal.empty()) safe.push_back(n.path.parts);
    out.push_back(std::move(n));
  }
  std::vector<std::vector<std::string>> dosNames = archive::DosNamesOfMembers(safe);
  size_t next = 0;
  for (NamedMember& n : out) {
    if (n.refusal.empty()) n.dosParts = std::move(dosNames[next++]);
  }
  return out;
}

std::vector<const NamedMember*> SelectMembers(const std::vector<NamedMember>& members,
                                              const std::vector<std::string>& names) {
  std::vector<const NamedMember*> out;
  for (const NamedMember& n : members) {
    bool match = n.refusal.empty()
                     ? archive::AnySpecMatches(names, n.path.parts, n.dosParts)
                     : archive::AnySpecMatches(names, {n.member->name}, {n.member->name});
    if (match) out.push_back(&n);
  }
  return out;
}

bool BeginsWithDot(const std::string& name) { return !name.empty() && name[0] == '.'; }

}  // namespace arj
