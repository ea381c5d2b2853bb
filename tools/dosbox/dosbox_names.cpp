#include "tools/dosbox/dosbox_names.h"

#include <dirent.h>

#include <algorithm>

#include "base/text.h"

namespace dosbox {
namespace {

struct Alias {
  std::string stem;  // the characters before '~'
  int number;
};

std::string WithoutBlanks(std::string_view name, bool& removed) {
  std::string out;
  for (char c : name) {
    if (c == ' ') {
      removed = true;
      continue;
    }
    out += base::AsciiUpper(c);
  }
  return out;
}

// How much of a name of `length` characters before its dot stays in front
// of "~" and a number of `digits` digits: all of it while the alias fits in
// eight characters.
size_t StemLength(size_t length, size_t digits) {
  return length + digits + 1 > 8 ? 8 - digits - 1 : length;
}

// The number a new alias takes: one more than the highest of the earlier
// aliases whose stem the name would have too with a number as long as
// theirs.
int NextNumber(const std::vector<Alias>& aliases, std::string_view name, size_t length) {
  int highest = 0;
  for (const Alias& alias : aliases) {
    size_t keep = StemLength(length, std::to_string(alias.number).size());
    if (name.substr(0, keep) == alias.stem) highest = std::max(highest, alias.number);
  }
  return highest + 1;
}

std::string DropTrailingDot(std::string name) {
  while (name.size() > 1 && name.back() == '.') name.pop_back();
  return name;
}

bool Taken(const std::vector<DosboxName>& names, std::string_view dosName) {
  for (const DosboxName& n : names)
    if (n.dosName == dosName) return true;
  return false;
}

}  // namespace

std::vector<DosboxName> NameInReadOrder(const std::vector<std::string>& hostNames) {
  std::vector<DosboxName> names;
  std::vector<Alias> aliases;
  for (const std::string& host : hostNames) {
    bool makeAlias = false;
    std::string name = WithoutBlanks(host, makeAlias);
    size_t dot = name.find('.');
    if (dot != std::string::npos && name.size() - dot > 4) {
      // A long extension: leading dots go, and the name gets an alias.
      size_t first = name.find_first_not_of('.');
      name.erase(0, first == std::string::npos ? name.size() : first);
      makeAlias = true;
      dot = name.find('.');
    }
    size_t length = dot == std::string::npos ? name.size() : dot;
    makeAlias = makeAlias || length > 8 || Taken(names, DropTrailingDot(name));
    if (!makeAlias) {
      names.push_back({host, DropTrailingDot(name)});
      continue;
    }
    int number = NextNumber(aliases, name, length);
    std::string digits = std::to_string(number);
    std::string stem = name.substr(0, StemLength(length, digits.size()));
    std::string alias = stem + "~" + digits;
    if (dot != std::string::npos) alias += name.substr(name.rfind('.'), 4);
    aliases.push_back({stem, number});
    names.push_back({host, DropTrailingDot(alias)});
  }
  return names;
}

std::vector<DosboxName> FolderDosboxNames(const std::string& hostFolder) {
  std::vector<std::string> hostNames;
  DIR* dir = opendir(hostFolder.c_str());
  if (dir == nullptr) return {};
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    hostNames.emplace_back(name);
  }
  closedir(dir);
  return NameInReadOrder(hostNames);
}

std::string DosboxNameOf(const std::string& hostFolder, std::string_view hostName) {
  for (const DosboxName& n : FolderDosboxNames(hostFolder))
    if (n.hostName == hostName) return n.dosName;
  return {};
}

std::string HostNameOf(const std::string& hostFolder, std::string_view dosName) {
  std::string wanted = base::AsciiUpper(dosName);
  for (const DosboxName& n : FolderDosboxNames(hostFolder))
    if (base::AsciiUpper(n.dosName) == wanted) return n.hostName;
  return {};
}

}  // namespace dosbox
