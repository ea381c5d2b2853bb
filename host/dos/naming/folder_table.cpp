// The DOS names of host folders as this process has read them: a few recently
// used folders are kept, each with its entries, and indexes for lookups made
// when the first lookup needs them. A table is read again when its folder's
// modification time changes. A name that is its own 8.3 name is tried
// directly in a folder that has no fresh table, until the folder has been
// looked up often without a change.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "base/text.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/naming/folder_naming.h"
#include "host/dos/resolve.h"

namespace dos {
namespace {

// The DOS names of one folder with the indexes the lookups need.
struct FolderTable {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec mtime = {};
  bool trustMisses = false;  // a name not found here is not in the folder
  bool volatileFs = false;   // read again on every use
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

// The folder's entries ("." and ".." left out) in byte order of their names,
// with their types as the folder read gives them; read through folderFd
// (from where it stands: a folder just opened) when it is given (>= 0),
// else opened by path.
int ReadHostEntries(const std::string& folder, int folderFd, std::vector<HostEntry>& entries) {
  int fd = folderFd >= 0 ? folderFd : open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  alignas(struct dirent64) char buffer[32768];
  int readErrno = 0;
  for (;;) {
    long got = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      readErrno = got < 0 ? errno : 0;
      break;
    }
    for (long at = 0; at < got;) {
      const auto* d = reinterpret_cast<const struct dirent64*>(buffer + at);
      std::string_view name = d->d_name;
      if (name != "." && name != "..") entries.push_back({std::string(name), d->d_type});
      at += d->d_reclen;
    }
  }
  if (fd != folderFd) close(fd);
  if (readErrno != 0) return ErrorFromErrno(readErrno);
  SortByName(entries);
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
bool VolatileType(unsigned long type) {
  switch (type) {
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

// Whether the file system of a folder (of device `device`) is volatile,
// asked once for each device a walk meets rather than for every folder.
// Folders are named on reader threads too (ReadFolderNamesAt).
bool VolatileFileSystem(const std::string& folder, dev_t device) {
  static std::mutex guard;
  static std::unordered_map<dev_t, bool> known;
  {
    std::lock_guard<std::mutex> lock(guard);
    auto it = known.find(device);
    if (it != known.end()) return it->second;
  }
  struct statfs fs;
  if (statfs(folder.c_str(), &fs) != 0) return true;
  bool isVolatile = VolatileType(static_cast<unsigned long>(fs.f_type));
  std::lock_guard<std::mutex> lock(guard);
  known.emplace(device, isVolatile);
  return isVolatile;
}

// A miss can be trusted when the table was read well after the folder's last
// change: any later change would have given the folder a newer time.
bool MissesTrustworthy(const struct stat& st) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec > st.st_mtim.tv_sec + 1;
}

// The DOS names of a folder's entries as read (ReadHostEntries), with their
// types; aliases are stored unless the file system is volatile.
void NameEntries(const std::string& folder, const struct stat& st, bool volatileFs,
                 std::vector<HostEntry>& hostEntries, std::vector<NameEntry>& out) {
  std::vector<std::string> hostNames;
  hostNames.reserve(hostEntries.size());
  for (HostEntry& e : hostEntries) hostNames.push_back(std::move(e.name));
  NameFolderEntries(folder, st.st_ino, !volatileFs, hostNames, out);
  for (size_t i = 0; i < hostEntries.size(); ++i) out[i].hostType = hostEntries[i].type;
}

FolderTable* BuildTable(const std::string& folder, const struct stat& st, int folderFd = -1) {
  auto table = std::make_unique<FolderTable>();
  std::vector<HostEntry> hostEntries;
  if (ReadHostEntries(folder, folderFd, hostEntries) != kErrNone) return nullptr;
  table->folder = folder;
  table->device = st.st_dev;
  table->inode = st.st_ino;
  table->mtime = st.st_mtim;
  table->volatileFs = VolatileFileSystem(folder, st.st_dev);
  table->trustMisses = !table->volatileFs && MissesTrustworthy(st);
  NameEntries(folder, st, table->volatileFs, hostEntries, *table->entries);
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

// The kept table of a folder of status st while it is fresh; null when there
// is none.
FolderTable* FreshTable(const std::string& folder, const struct stat& st) {
  for (auto& slot : cache) {
    if (slot->folder == folder && Fresh(*slot, st) && !slot->volatileFs) return slot.get();
  }
  return nullptr;
}

// The folder's table read again.
FolderTable* Reread(const std::string& folder) {
  struct stat st;
  return StatFolder(folder, st) ? BuildTable(folder, st) : nullptr;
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

// Folders whose names were tried directly, each with its modification time
// and how many lookups found it so: a folder looked up again and again while
// it stays the same is read, so that a walk through it costs what a kept
// table costs, while a folder that changes between lookups (files deleted
// one by one) is never read for an exact name.
struct DirectTries {
  std::string folder;
  struct timespec mtime = {};
  int count = 0;
};
constexpr int kTriesBeforeReading = 16;
std::vector<DirectTries> directTries;
size_t nextTry = 0;

// True when a name of the folder (of status st, no fresh table) is to be
// tried directly, false when the folder is to be read.
bool TryDirectly(const std::string& folder, const struct stat& st) {
  for (const auto& slot : cache) {
    if (slot->folder == folder && slot->volatileFs) return true;  // a table would not be kept
  }
  DirectTries* tries = nullptr;
  for (DirectTries& d : directTries) {
    if (d.folder == folder) tries = &d;
  }
  if (!tries) {
    if (directTries.size() < kCachedFolders) {
      tries = &directTries.emplace_back();
    } else {
      tries = &directTries[nextTry];
      nextTry = (nextTry + 1) % kCachedFolders;
    }
    tries->folder = folder;
    tries->count = 0;
  }
  if (tries->mtime.tv_sec != st.st_mtim.tv_sec || tries->mtime.tv_nsec != st.st_mtim.tv_nsec) {
    tries->mtime = st.st_mtim;
    tries->count = 0;
  }
  return ++tries->count <= kTriesBeforeReading;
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
  found.hostType = DT_UNKNOWN;
  return true;
}

// The names of a folder of status st (read through folderFd when >= 0).
int NameListOf(const std::string& hostFolder, const struct stat& st, int folderFd,
               std::shared_ptr<const std::vector<NameEntry>>& names) {
  if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
  FolderTable* t = FreshTable(hostFolder, st);
  if (!t) t = BuildTable(hostFolder, st, folderFd);
  if (!t) {
    std::vector<HostEntry> hostEntries;
    int error = ReadHostEntries(hostFolder, folderFd, hostEntries);
    return error != kErrNone ? error : kErrHardwareFailure;
  }
  names = t->entries;
  return kErrNone;
}

}  // namespace

int FolderNameList(const std::string& hostFolder,
                   std::shared_ptr<const std::vector<NameEntry>>& names) {
  struct stat st;
  if (stat(hostFolder.c_str(), &st) != 0) return ErrorFromErrno(errno);
  return NameListOf(hostFolder, st, -1, names);
}

int FolderNameListAt(int folderFd, const std::string& hostFolder,
                     std::shared_ptr<const std::vector<NameEntry>>& names) {
  struct stat st;
  if (fstat(folderFd, &st) != 0) return ErrorFromErrno(errno);
  return NameListOf(hostFolder, st, folderFd, names);
}

int ReadFolderNamesAt(int folderFd, const std::string& hostFolder, std::vector<NameEntry>& names) {
  struct stat st;
  if (fstat(folderFd, &st) != 0) return ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
  std::vector<HostEntry> hostEntries;
  int error = ReadHostEntries(hostFolder, folderFd, hostEntries);
  if (error != kErrNone) return error;
  NameEntries(hostFolder, st, VolatileFileSystem(hostFolder, st.st_dev), hostEntries, names);
  return kErrNone;
}

int FolderNames(const std::string& hostFolder, std::vector<NameEntry>& names) {
  std::shared_ptr<const std::vector<NameEntry>> list;
  int error = FolderNameList(hostFolder, list);
  if (error == kErrNone) names = *list;
  return error;
}

std::string DosNameOf(const std::string& hostFolder, std::string_view hostName) {
  struct stat st;
  if (!StatFolder(hostFolder, st)) return "";
  FolderTable* t = FreshTable(hostFolder, st);
  bool built = !t;
  if (!t) {
    NameEntry found;
    if (TryDirectly(hostFolder, st) && FindDirectly(hostFolder, hostName, found) &&
        found.hostName == hostName) {
      return found.dosName;
    }
    t = BuildTable(hostFolder, st);
  }
  for (bool again = false;; again = true) {
    if (!t) return "";
    Index(*t);
    auto it = t->byHost.find(std::string(hostName));
    if (it != t->byHost.end()) return (*t->entries)[it->second].dosName;
    if (built || again) return "";
    t = Reread(hostFolder);
  }
}

bool LookupName(const std::string& hostFolder, std::string_view name, NameEntry& found) {
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos || name == "." ||
      name == "..") {
    return false;
  }
  struct stat st;
  if (!StatFolder(hostFolder, st)) return false;
  FolderTable* t = FreshTable(hostFolder, st);
  bool built = !t;
  if (!t) {
    if (TryDirectly(hostFolder, st) && FindDirectly(hostFolder, name, found)) return true;
    t = BuildTable(hostFolder, st);
  }
  for (bool again = false;; again = true) {
    if (!t) return false;
    const NameEntry* e = Find(*t, name);
    if (e && Exists(hostFolder, e->hostName)) {
      found = *e;
      return true;
    }
    // A table read just now is as fresh as a table can be.
    if ((!e && t->trustMisses) || built || again) return false;
    t = Reread(hostFolder);
  }
}

std::string FindHostName(const std::string& hostFolder, std::string_view name) {
  NameEntry found;
  return LookupName(hostFolder, name, found) ? found.hostName : "";
}

}  // namespace dos
