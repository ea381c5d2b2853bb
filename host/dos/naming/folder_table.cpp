// The DOS names of host folders as this process has read them: a few recently
// used folders are kept, each with its entries, and indexes for lookups made
// when the first lookup needs them. A table is read again when its folder's
// modification time changes.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unordered_map>

#include "base/text.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/naming/folder_naming.h"
#include "host/dos/resolve.h"

namespace dos {
namespace {

struct FolderTable {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec mtime = {};
  bool trustMisses = false;  // a name not found here is not in the folder
  bool volatileFs = false;   // read again on every use
  std::shared_ptr<std::vector<NameEntry>> entries = std::make_shared<std::vector<NameEntry>>();
  bool indexed = false;
  std::unordered_map<std::string, size_t> byDos, byHost, byFirstAlias, byUpperHost;
};

int ReadHostNames(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return ErrorFromErrno(errno);
  errno = 0;
  while (struct dirent* d = readdir(dir)) {
    std::string_view name = d->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  int readErrno = errno;
  closedir(dir);
  if (readErrno != 0) return ErrorFromErrno(readErrno);
  std::sort(names.begin(), names.end());
  return kErrNone;
}

void Index(FolderTable& t) {
  if (t.indexed) return;
  t.indexed = true;
  size_t count = t.entries->size();
  for (auto* index : {&t.byDos, &t.byHost, &t.byFirstAlias, &t.byUpperHost}) {
    index->reserve(count);
  }
  for (size_t i = 0; i < count; ++i) {
    const NameEntry& e = (*t.entries)[i];
    t.byDos.emplace(e.dosName, i);
    t.byHost.emplace(e.hostName, i);
    t.byFirstAlias.emplace(ShortAlias(e.hostName, 1), i);
    t.byUpperHost.emplace(base::AsciiUpper(e.hostName), i);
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
  std::vector<std::string> hostNames;
  if (ReadHostNames(folder, hostNames) != kErrNone) return nullptr;
  table->folder = folder;
  table->device = st.st_dev;
  table->inode = st.st_ino;
  table->mtime = st.st_mtim;
  table->volatileFs = VolatileFileSystem(folder);
  table->trustMisses = !table->volatileFs && MissesTrustworthy(st);
  NameFolderEntries(folder, st.st_ino, !table->volatileFs, hostNames, *table->entries);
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

// The folder's table; built says whether it was read just now.
FolderTable* Table(const std::string& folder, bool rebuild, bool& built) {
  struct stat st;
  built = false;
  if (!StatFolder(folder, st)) return nullptr;
  if (!rebuild) {
    for (auto& slot : cache) {
      if (slot->folder == folder && Fresh(*slot, st) && !slot->volatileFs) return slot.get();
    }
  }
  built = true;
  return BuildTable(folder, st);
}

// The table's entry the DOS component name stands for, by the lookup order of
// ResolvePath.
const NameEntry* Find(FolderTable& t, std::string_view name) {
  Index(t);
  std::string key(name);
  std::string upper = base::AsciiUpper(name);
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

bool Exists(const std::string& folder, const std::string& hostName) {
  struct stat st;
  return lstat(JoinHostPath(folder, hostName).c_str(), &st) == 0;
}

const FolderTable* CachedTable(const std::string& folder) {
  struct stat st;
  if (!StatFolder(folder, st)) return nullptr;
  for (auto& slot : cache) {
    if (slot->folder == folder && Fresh(*slot, st) && !slot->volatileFs) return slot.get();
  }
  return nullptr;
}

// A name that is its own 8.3 name is tried directly, without reading the
// folder: its host file in upper or in lower case. When exactly one of them
// is there (no twin of that other case), it is the file and the name its DOS
// name. (A twin in mixed case goes unseen here; the lookup still finds the
// right file, by the exact host name.)
bool FindDirectly(const std::string& folder, std::string_view name, NameEntry& found) {
  if (name.find('~') != std::string_view::npos || !IsValidShortName(name)) return false;
  std::string upper = base::AsciiUpper(name);
  std::string lower = base::AsciiLower(upper);
  bool hasUpper = Exists(folder, upper);
  bool hasLower = lower != upper && Exists(folder, lower);
  if (hasUpper == hasLower) return false;  // neither (look further), or twins
  found.hostName = hasUpper ? upper : lower;
  found.dosName = upper;
  return true;
}

}  // namespace

int FolderNameList(const std::string& hostFolder,
                   std::shared_ptr<const std::vector<NameEntry>>& names) {
  struct stat st;
  if (stat(hostFolder.c_str(), &st) != 0) return ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
  bool built = false;
  FolderTable* t = Table(hostFolder, false, built);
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
  if (!CachedTable(hostFolder)) {
    NameEntry found;
    if (FindDirectly(hostFolder, hostName, found) && found.hostName == hostName) {
      return found.dosName;
    }
  }
  for (bool rebuild : {false, true}) {
    bool built = false;
    FolderTable* t = Table(hostFolder, rebuild, built);
    if (!t) return "";
    Index(*t);
    auto it = t->byHost.find(std::string(hostName));
    if (it != t->byHost.end()) return (*t->entries)[it->second].dosName;
    if (built) break;
  }
  return "";
}

bool LookupName(const std::string& hostFolder, std::string_view name, NameEntry& found) {
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos || name == "." ||
      name == "..") {
    return false;
  }
  if (!CachedTable(hostFolder) && FindDirectly(hostFolder, name, found)) return true;
  for (bool rebuild : {false, true}) {
    bool built = false;
    FolderTable* t = Table(hostFolder, rebuild, built);
    if (!t) return false;
    const NameEntry* e = Find(*t, name);
    if (e && Exists(hostFolder, e->hostName)) {
      found = *e;
      return true;
    }
    // A table read just now is as fresh as a table can be.
    if ((!e && t->trustMisses) || built) return false;
  }
  return false;
}

std::string FindHostName(const std::string& hostFolder, std::string_view name) {
  NameEntry found;
  return LookupName(hostFolder, name, found) ? found.hostName : "";
}

}  // namespace dos
