/*
 * Works out 8.3 names for host names in two passes. NameKeptNames first lets valid, unique names
 * keep themselves and enters them in the taken set; NameHostNames then gives the rest the first
 * free alias. The order matters, because an alias could otherwise claim a name that a later file
 * keeps. ShortAlias depends on the host name and number alone, which lets IsAliasOf check an alias
 * by building it again.
 */
#include "host/dos/names.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/text.h"
#include "host/dos/devices.h"

namespace dos {
namespace {

bool IsDosNameChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// The valid DOS characters of s, upper case, without '~' (it marks aliases).
std::string AliasChars(std::string_view s, size_t limit) {
  std::string out;
  for (char c : s) {
    if (out.size() >= limit) break;
    if (IsDosNameChar(c) && c != '~') out += base::AsciiUpper(c);
  }
  return out;
}

// The 32-bit FNV-1a hash, relying on unsigned wraparound. Bytes are taken as unsigned so that
// names beyond ASCII hash alike on every platform. Any change here changes the aliases of all
// files.
uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Base-36 digits of h, least significant first: all of them vary.
std::string HashDigits(uint32_t h, size_t count) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    // For 1331 and a count of 4 this gives "Z010": 35, 0, 1, then a zero as filling.
    out += kDigits[h % 36];
    h /= 36;
  }
  return out;
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

bool IsValidShortName(std::string_view name) {
  // Splitting at the first dot leaves a second one in the extension, where the character check
  // refuses it. "A.B.C" and "A." are both invalid.
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
  for (char c : base) {
    if (!IsDosNameChar(c)) return false;
  }
  for (char c : ext) {
    if (!IsDosNameChar(c)) return false;
  }
  return DeviceOfName(name) == Device::kNone;
}

std::string ShortAlias(std::string_view hostName, int n) {
  std::string_view s = hostName;
  while (!s.empty() && s.front() == '.') s.remove_prefix(1);
  size_t dot = s.rfind('.');
  std::string_view base = dot == std::string_view::npos || dot == 0 ? s : s.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos || dot == 0 ? "" : s.substr(dot + 1);
  std::string prefix = AliasChars(base, 2);
  // The prefix has 0 to 2 characters and the hash fills it up, so body is always 6 long.
  std::string body = prefix + HashDigits(Fnv1a(hostName), 6 - prefix.size());
  std::string suffix = "~" + std::to_string(n);
  // The name stays within 8 characters by shortening body: "~1" keeps all 6, "~12" keeps 5 and
  // "~100" keeps 4.
  std::string alias = body.substr(0, 8 - std::min<size_t>(suffix.size(), 7)) + suffix;
  std::string extension = AliasChars(ext, 3);
  if (!extension.empty()) alias += "." + extension;
  return alias;
}

bool IsAliasOf(std::string_view alias, std::string_view hostName) {
  size_t tilde = alias.find('~');
  if (tilde == std::string_view::npos) return false;
  int n = 0;
  for (size_t i = tilde + 1; i < alias.size() && alias[i] >= '0' && alias[i] <= '9'; ++i) {
    // Tested before the multiplication, so n stays at or below 99999999 and cannot overflow.
    if (n > 9999999) return false;
    n = n * 10 + (alias[i] - '0');
  }
  // The comparison is exact, so lower case or a number with leading zeros such as "~01" does not
  // match.
  return n > 0 && ShortAlias(hostName, n) == alias;
}

std::string CutToShortName(std::string_view name) {
  if (name.empty() || HasWildcard(name)) return "";
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  // A second dot gives no name, but a trailing one is dropped: "NAME." becomes "NAME".
  if (base.empty() || ext.find('.') != std::string_view::npos) return "";
  for (char c : name.substr(0, dot)) {
    if (!IsDosNameChar(c)) return "";
  }
  for (char c : ext) {
    if (!IsDosNameChar(c)) return "";
  }
  std::string out = base::AsciiUpper(base.substr(0, 8));
  if (!ext.empty()) out += "." + base::AsciiUpper(ext.substr(0, 3));
  return out;
}

std::vector<bool> NameKeptNames(const std::vector<std::string>& hostNames,
                                std::vector<NameEntry>& out, TakenNames& taken) {
  // A name keeps its own upper-case form when it is a valid 8.3 name and no
  // other name of the folder has the same form; only names that could keep
  // themselves can have twins that matter.
  std::vector<size_t> valid;
  std::vector<std::string> upper;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (!IsValidShortName(hostNames[i])) continue;
    valid.push_back(i);
    upper.push_back(base::AsciiUpper(hostNames[i]));
  }
  std::vector<bool> unique = UniqueNames(upper);
  out.assign(hostNames.size(), {});
  for (size_t i = 0; i < hostNames.size(); ++i) out[i].hostName = hostNames[i];
  std::vector<bool> needsAlias(hostNames.size(), true);
  for (size_t k = 0; k < valid.size(); ++k) {
    // "readme.txt" and "README.TXT" share one form, so neither keeps it and both get aliases.
    if (!unique[k]) continue;
    size_t i = valid[k];
    // Must come before the move below, which empties upper[k].
    taken.Insert(upper[k]);
    out[i].dosName = std::move(upper[k]);
    needsAlias[i] = false;
  }
  return needsAlias;
}

std::string FirstFreeAlias(const std::string& hostName, const TakenNames& taken, int& n,
                           std::string first) {
  // The alias returned is not entered in taken; the caller does that.
  n = 1;
  std::string alias = first.empty() ? ShortAlias(hostName, n) : std::move(first);
  while (taken.Contains(alias)) alias = ShortAlias(hostName, ++n);
  return alias;
}

void NameHostNames(const std::vector<std::string>& hostNames, std::vector<NameEntry>& out) {
  TakenNames taken(hostNames.size());
  std::vector<bool> needsAlias = NameKeptNames(hostNames, out, taken);
  for (size_t i = 0; i < out.size(); ++i) {
    if (!needsAlias[i]) continue;
    int n = 0;
    out[i].dosName = FirstFreeAlias(out[i].hostName, taken, n);
    // Entered at once so that the next name with the same alias moves on to a higher number.
    taken.Insert(out[i].dosName);
  }
}

}  // namespace dos
