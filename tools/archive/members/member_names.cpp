#include "tools/archive/members/member_names.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "host/dos/names.h"
#include "tools/archive/members/member_path.h"

namespace archive {
namespace {

// The DOS names of one folder's host names, by the namespace's own rule.
std::unordered_map<std::string, std::string> NameFolder(const std::set<std::string>& hostNames) {
  std::vector<dos::NameEntry> entries;
  dos::NameHostNames({hostNames.begin(), hostNames.end()}, entries);
  std::unordered_map<std::string, std::string> dosOf;
  for (const dos::NameEntry& e : entries) dosOf[e.hostName] = e.dosName;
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
