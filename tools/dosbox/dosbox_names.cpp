#include "tools/dosbox/dosbox_names.h"

#include <dirent.h>

#include <algorithm>

#include "base/text.h"

namespace dosbox {
namespace {

struct Alias {
  std::string name;  // the whole alias, "LONGFO~1.TXT"
  int number;
};

// The first `count` characters of both texts, as C compares them: a text
// that ends before `count` equals only a text ending at the same place.
bool SameStart(std::string_view a, std::string_view b, size_t count) {
  return a.substr(0, std::min(count, a.size())) == b.substr(0, std::min(count, b.size()));
}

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

// The number a new alias for `name` takes: one more than the highest of the
// earlier aliases it matches. A match compares as many characters as the
// earlier alias has before its '~', or, when longer, the new name's 8.3 cut
// less the length of that alias's "~N".
int NextNumber(const std::vector<Alias>& aliases, std::string_view name) {
  size_t own =
      std::min<size_t>(name.find('.') == std::string_view::npos ? name.size() : name.find('.'), 8);
  int highest = 0;
  for (const Alias& alias : aliases) {
    size_t tilde = alias.name.find('~');
    size_t numberEnd = alias.name.find('.', tilde);
    size_t numberSize = (numberEnd == std::string::npos ? alias.name.size() : numberEnd) - tilde;
    size_t count = own > tilde + numberSize ? own - numberSize : tilde;
    if (SameStart(name, alias.name, count)) highest = std::max(highest, alias.number);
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
    int number = NextNumber(aliases, name);
    std::string digits = std::to_string(number);
    size_t keep = length + digits.size() + 1 > 8 ? 8 - digits.size() - 1 : length;
    std::string alias = name.substr(0, keep) + "~" + digits;
    if (dot != std::string::npos) alias += name.substr(name.rfind('.'), 4);
    aliases.push_back({alias, number});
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
