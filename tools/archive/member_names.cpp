#include "tools/archive/member_names.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "host/dos/names.h"
#include "tools/archive/member_path.h"

namespace archive {
namespace {

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The DOS names of one folder's host names, by the namespace's rule: kept
// names first, then aliases in byte order of host names.
std::unordered_map<std::string, std::string> NameFolder(const std::set<std::string>& hostNames) {
  std::unordered_map<std::string, int> caseCount;
  for (const std::string& h : hostNames) ++caseCount[UpperAscii(h)];
  std::unordered_map<std::string, std::string> dosOf;
  std::unordered_set<std::string> taken;
  for (const std::string& h : hostNames) {
    std::string upper = UpperAscii(h);
    if (dos::IsValidShortName(h) && caseCount[upper] == 1) {
      dosOf[h] = upper;
      taken.insert(upper);
    }
  }
  for (const std::string& h : hostNames) {  // std::set: byte order
    if (dosOf.count(h)) continue;
    int n = 1;
    std::string alias = dos::ShortAlias(h, n);
    while (taken.count(alias)) alias = dos::ShortAlias(h, ++n);
    dosOf[h] = alias;
    taken.insert(alias);
  }
  return dosOf;
}

}  // namespace

std::vector<std::vector<std::string>> DosNamesOfMembers(
    const std::vector<std::vector<std::string>>& members) {
  // Host names of each folder, the folder named by its host path.
  std::map<std::string, std::set<std::string>> folders;
  for (const auto& parts : members) {
    for (size_t i = 0; i < parts.size(); ++i) folders[JoinParts(parts, i)].insert(parts[i]);
  }
  std::map<std::string, std::unordered_map<std::string, std::string>> named;
  for (const auto& [folder, names] : folders) named[folder] = NameFolder(names);
  std::vector<std::vector<std::string>> out;
  out.reserve(members.size());
  for (const auto& parts : members) {
    std::vector<std::string> dosParts;
    for (size_t i = 0; i < parts.size(); ++i) {
      dosParts.push_back(named[JoinParts(parts, i)][parts[i]]);
    }
    out.push_back(std::move(dosParts));
  }
  return out;
}

}  // namespace archive
