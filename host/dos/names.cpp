#include "host/dos/names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "host/dos/devices.h"
#include "host/dos/errors.h"

namespace dos {
namespace {

bool IsDosNameChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// The valid DOS characters of s, upper case, without '~' (it marks aliases).
std::string AliasChars(std::string_view s, size_t limit) {
  std::string out;
  for (char c : s) {
    if (out.size() >= limit) break;
    if (IsDosNameChar(c) && c != '~') out += Upper(c);
  }
  return out;
}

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
    out += kDigits[h % 36];
    h /= 36;
  }
  return out;
}

std::string JoinHost(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// The DOS names of one folder with the indexes the lookups need.
struct FolderTable {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec mtime = {};
  bool trustMisses = false;  // a name not found here is not in the folder
  bool volatileFs = false;   // re-read on every use
  std::shared_ptr<std::vector<NameEntry>> entries = std::make_shared<std::vector<NameEntry>>();
  // Made on the first lookup: a listing of the folder needs none of them.
  bool indexed = false;
  std::unordered_map<std::string, size_t> byDos, byHost, byFirstAlias, byUpperHost;
};

struct HostEntry {
  std::string name;
  unsigned char type;
};

// The first 8 bytes of a name as a big-endian number: names compared by it
// first are in byte order, and a big folder sorts without moving strings.
uint64_t PrefixKey(const std::string& name) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) {
    key <<= 8;
    if (i < name.size()) key |= static_cast<unsigned char>(name[i]);
  }
  return key;
}

void SortByName(std::vector<HostEntry>& entries) {
  std::vector<std::pair<uint64_t, uint32_t>> order(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    order[i] = {PrefixKey(entries[i].name), static_cast<uint32_t>(i)};
  }
  std::sort(order.begin(), order.end(), [&entries](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entries[a.second].name < entries[b.second].name;
  });
  std::vector<HostEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& o : order) sorted.push_back(std::move(entries[o.second]));
  entries = std::move(sorted);
}

int ReadHostEntries(const std::string& folder, std::vector<HostEntry>& entries) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return ErrorFromErrno(errno);
  errno = 0;
  while (struct dirent* d = readdir(dir)) {
    std::string_view name = d->d_name;
    if (name != "." && name != "..") entries.push_back({std::string(name), d->d_type});
  }
  int readErrno = errno;
  closedir(dir);
  if (readErrno != 0) return ErrorFromErrno(readErrno);
  SortByName(entries);
  return kErrNone;
}

int ReadHostNames(const std::string& folder, std::vector<std::string>& names) {
  std::vector<HostEntry> entries;
  int error = ReadHostEntries(folder, entries);
  for (HostEntry& e : entries) names.push_back(std::move(e.name));
  return error;
}

}  // namespace

namespace {

uint64_t Hash64(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// For each name, whether no other name of the list is equal to it: equal
// hashes found by sorting them, then the names themselves compared.
std::vector<bool> UniqueNames(const std::vector<std::string>& names) {
  std::vector<std::pair<uint64_t, uint32_t>> byHash(names.size());
  for (size_t i = 0; i < names.size(); ++i)
    byHash[i] = {Hash64(names[i]), static_cast<uint32_t>(i)};
  std::sort(byHash.begin(), byHash.end());
  std::vector<bool> unique(names.size(), true);
  for (size_t first = 0; first < byHash.size();) {
    size_t last = first + 1;
    while (last < byHash.size() && byHash[last].first == byHash[first].first) ++last;
    for (size_t a = first; a < last; ++a) {
      for (size_t b = first; b < last; ++b) {
        if (a != b && names[byHash[a].second] == names[byHash[b].second]) {
          unique[byHash[a].second] = false;
        }
      }
    }
    first = last;
  }
  return unique;
}

// The DOS names given so far in a folder: an open-addressing table of
// hashes pointing at the names, for folders of any size.
class TakenNames {
 public:
  explicit TakenNames(size_t expected) : slots_(std::bit_ceil(2 * expected + 16), 0) {}
  bool Contains(const std::string& name) const {
    uint64_t h = Hash64(name);
    for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == 0) return false;
      if (names_[slots_[i] - 1] == name) return true;
    }
  }
  void Insert(const std::string& name) {
    if (Contains(name)) return;
    if (2 * (names_.size() + 1) > slots_.size()) Grow();
    names_.push_back(name);
    Place(Hash64(name), names_.size());
  }

 private:
  void Place(uint64_t h, size_t index) {
    size_t i = h & (slots_.size() - 1);
    while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = index;
  }
  void Grow() {
    slots_.assign(slots_.size() * 2, 0);
    for (size_t k = 0; k < names_.size(); ++k) Place(Hash64(names_[k]), k + 1);
  }
  std::vector<size_t> slots_;  // 0 empty, else index + 1 into names_
  std::vector<std::string> names_;
};

}  // namespace

void NameHostNames(const std::vector<std::string>& hostNames, std::vector<NameEntry>& out) {
  // A name keeps its own upper-case form when it is a valid 8.3 name and no
  // other name of the folder has the same form.
  std::vector<std::string> upper;
  upper.reserve(hostNames.size());
  for (const std::string& h : hostNames) upper.push_back(UpperAscii(h));
  std::vector<bool> unique = UniqueNames(upper);
  out.assign(hostNames.size(), {});
  TakenNames taken(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    out[i].hostName = hostNames[i];
    if (unique[i] && IsValidShortName(hostNames[i])) {
      out[i].dosName = upper[i];
      taken.Insert(upper[i]);
    }
  }
  for (NameEntry& e : out) {
    if (!e.dosName.empty()) continue;
    int n = 1;
    std::string alias = ShortAlias(e.hostName, n);
    while (taken.Contains(alias)) alias = ShortAlias(e.hostName, ++n);
    e.dosName = alias;
    taken.Insert(alias);
  }
}

namespace {

void Index(FolderTable& t) {
  if (t.indexed) return;
  t.indexed = true;
  for (size_t i = 0; i < t.entries->size(); ++i) {
    const NameEntry& e = (*t.entries)[i];
    t.byDos.emplace(e.dosName, i);
    t.byHost.emplace(e.hostName, i);
    t.byFirstAlias.emplace(ShortAlias(e.hostName, 1), i);
    t.byUpperHost.emplace(UpperAscii(e.hostName), i);
  }
}

bool StatFolder(const std::string& folder, struct stat& st) {
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Fresh(const FolderTable& t, const struct stat& st) {
  return t.device == st.st_dev && t.inode == st.st_ino && t.mtime.tv_sec == st.st_mtim.tv_sec &&
         t.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// A few recently used folders, so that resolving many names in one big folder
// reads it once.
constexpr size_t kCachedFolders = 8;
std::vector<std::unique_ptr<FolderTable>> cache;
size_t nextSlot = 0;

// File systems whose folders change without a new modification time.
bool VolatileFileSystem(const std::string& folder) {
  struct statfs fs;
  if (statfs(folder.c_str(), &fs) != 0) return true;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9fa0:      // proc
    case 0x62656572:  // sysfs
    case 0x64626720:  // debugfs
    case 0x27e0eb:    // cgroup
    case 0x63677270:  // cgroup2
    case 0x1cd1:      // devpts
    case 0x65735546:  // fuse
    case 0x6969:      // nfs
    case 0xff534d42:  // cifs
    case 0xfe534d42:  // smb2
      return true;
    default:
      return false;
  }
}

// A miss can be trusted when the table was read well after the folder's last
// change: any later change would have given the folder a newer time.
bool MissesTrustworthy(const struct stat& st) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec > st.st_mtim.tv_sec + 1;
}

FolderTable* BuildTable(const std::string& folder, const struct stat& st) {
  auto table = std::make_unique<FolderTable>();
  std::vector<HostEntry> hostEntries;
  if (ReadHostEntries(folder, hostEntries) != kErrNone) return nullptr;
  std::vector<std::string> hostNames;
  hostNames.reserve(hostEntries.size());
  for (const HostEntry& e : hostEntries) hostNames.push_back(e.name);
  table->folder = folder;
  table->device = st.st_dev;
  table->inode = st.st_ino;
  table->mtime = st.st_mtim;
  table->volatileFs = VolatileFileSystem(folder);
  table->trustMisses = !table->volatileFs && MissesTrustworthy(st);
  NameHostNames(hostNames, *table->entries);
  for (size_t i = 0; i < hostEntries.size(); ++i)
    (*table->entries)[i].hostType = hostEntries[i].type;
  for (auto& slot : cache) {
    if (slot->folder == folder) {
      slot = std::move(table);
      return slot.get();
    }
  }
  if (cache.size() < kCachedFolders) {
    cache.push_back(std::move(table));
    return cache.back().get();
  }
  nextSlot = (nextSlot + 1) % kCachedFolders;
  cache[nextSlot] = std::move(table);
  return cache[nextSlot].get();
}

FolderTable* Table(const std::string& folder, bool rebuild) {
  struct stat st;
  if (!StatFolder(folder, st)) return nullptr;
  if (!rebuild) {
    for (auto& slot : cache) {
      if (slot->folder == folder && Fresh(*slot, st) && !slot->volatileFs) return slot.get();
    }
  }
  return BuildTable(folder, st);
}

const NameEntry* Find(FolderTable& t, std::string_view name) {
  Index(t);
  std::string key(name);
  std::string upper = UpperAscii(name);
  for (const auto* index : {&t.byDos, &t.byHost, &t.byFirstAlias, &t.byUpperHost}) {
    const std::string& probe = index == &t.byHost ? key : upper;
    auto it = index->find(probe);
    if (it != index->end()) return &(*t.entries)[it->second];
  }
  std::string cut = CutToShortName(name);
  if (!cut.empty() && cut != upper) {
    auto it = t.byDos.find(cut);
    if (it != t.byDos.end()) return &(*t.entries)[it->second];
  }
  return nullptr;
}

bool StillThere(const std::string& folder, const std::string& hostName) {
  struct stat st;
  return lstat(JoinHost(folder, hostName).c_str(), &st) == 0;
}

}  // namespace

bool IsValidShortName(std::string_view name) {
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
  std::string body = prefix + HashDigits(Fnv1a(hostName), 6 - prefix.size());
  std::string suffix = "~" + std::to_string(n);
  std::string alias = body.substr(0, 8 - std::min<size_t>(suffix.size(), 7)) + suffix;
  std::string extension = AliasChars(ext, 3);
  if (!extension.empty()) alias += "." + extension;
  return alias;
}

std::string CutToShortName(std::string_view name) {
  if (name.empty() || HasWildcard(name)) return "";
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string_view::npos) return "";
  for (char c : name.substr(0, dot)) {
    if (!IsDosNameChar(c)) return "";
  }
  for (char c : ext) {
    if (!IsDosNameChar(c)) return "";
  }
  std::string out = UpperAscii(base.substr(0, 8));
  if (!ext.empty()) out += "." + UpperAscii(ext.substr(0, 3));
  return out;
}

int FolderNameList(const std::string& hostFolder,
                   std::shared_ptr<const std::vector<NameEntry>>& names) {
  struct stat st;
  if (stat(hostFolder.c_str(), &st) != 0) return ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
  FolderTable* t = Table(hostFolder, false);
  if (!t) {
    std::vector<std::string> hostNames;
    int error = ReadHostNames(hostFolder, hostNames);
    return error != kErrNone ? error : kErrHardwareFailure;
  }
  names = t->entries;
  return kErrNone;
}

int FolderNames(const std::string& hostFolder, std::vector<NameEntry>& names) {
  std::shared_ptr<const std::vector<NameEntry>> list;
  int error = FolderNameList(hostFolder, list);
  if (error == kErrNone) names = *list;
  return error;
}

std::string DosNameOf(const std::string& hostFolder, std::string_view hostName) {
  for (bool rebuild : {false, true}) {
    FolderTable* t = Table(hostFolder, rebuild);
    if (!t) return "";
    Index(*t);
    auto it = t->byHost.find(std::string(hostName));
    if (it != t->byHost.end()) return (*t->entries)[it->second].dosName;
  }
  return "";
}

bool LookupName(const std::string& hostFolder, std::string_view name, NameEntry& found) {
  if (name.empty() || HasWildcard(name) || name == "." || name == "..") return false;
  for (bool rebuild : {false, true}) {
    FolderTable* t = Table(hostFolder, rebuild);
    if (!t) return false;
    const NameEntry* e = Find(*t, name);
    if (e && StillThere(hostFolder, e->hostName)) {
      found = *e;
      return true;
    }
    if (!e && t->trustMisses) return false;
  }
  return false;
}

std::string FindHostName(const std::string& hostFolder, std::string_view name) {
  NameEntry found;
  return LookupName(hostFolder, name, found) ? found.hostName : "";
}

}  // namespace dos
