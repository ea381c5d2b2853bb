#include "host/dos/search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/naming/alias_store.h"
#include "host/dos/packed_time.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"

namespace dos {

struct SearchState {
  std::vector<SearchRec> results;
  size_t next = 0;
};

namespace {

constexpr uint8_t kRestricting = kAttrHidden | kAttrSystem | kAttrDirectory;

// The 11 characters of a name's FCB form: name and extension fields padded
// with blanks, "*" expanded to "?" up to the end of its field.
std::string FcbForm(std::string_view name) {
  std::string fcb(11, ' ');
  if (name == "." || name == "..") {
    fcb.replace(0, name.size(), name);
    return fcb;
  }
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  auto fill = [&fcb](std::string_view part, size_t at, size_t width) {
    for (size_t i = 0; i < width && i < part.size(); ++i) {
      if (part[i] == '*') {
        for (size_t j = i; j < width; ++j) fcb[at + j] = '?';
        return;
      }
      fcb[at + i] = base::AsciiUpper(part[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return fcb;
}

bool FcbMatches(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < 11; ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

int32_t CappedSize(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return 0;
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

SearchRec RecordOfStatus(std::string_view dosName, std::string_view hostName, uint8_t attr,
                         const struct stat& st) {
  SearchRec rec;
  rec.name = dosName;
  rec.hostName = hostName;
  rec.attr = attr;
  rec.time = PackHostTime(st.st_mtim.tv_sec);
  rec.size = CappedSize(st);
  rec.id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return rec;
}

SearchRec MakeRecord(std::string_view dosName, std::string_view hostName,
                     const std::string& hostPath, const struct stat& st) {
  return RecordOfStatus(dosName, hostName, HostAttrOf(hostPath, st), st);
}

void AddDotEntries(const Resolved& folder, std::string_view name, uint8_t mask,
                   std::vector<SearchRec>& out) {
  if (folder.IsRoot() || !MatchesMask(kAttrDirectory, mask)) return;
  // ".." is the folder above in the DOS path, not the host's "..", which a
  // link may put elsewhere.
  std::string parent = folder.hostFolder;
  struct stat parentSt;
  for (std::string_view dot : {".", ".."}) {
    if (!MatchesPattern(name, dot)) continue;
    const std::string& hostPath = dot == "." ? folder.host : parent;
    if (stat(hostPath.c_str(), &parentSt) != 0) continue;
    SearchRec rec = MakeRecord(dot, dot, hostPath, parentSt);
    rec.attr = kAttrDirectory;
    out.push_back(rec);
  }
}

void AddDevice(std::string_view name, std::vector<SearchRec>& out) {
  SearchRec rec;
  rec.name = name.substr(0, name.find('.'));
  rec.name = base::AsciiUpper(rec.name);
  rec.hostName = rec.name;
  rec.attr = kAttrDevice;
  rec.time = PackHostTime(time(nullptr));
  out.push_back(rec);
}

// The host status of a folder entry looked at from its folder (fd), or false
// when it is neither a file nor a folder (devices, sockets, dangling links)
// or is gone. The type the folder read gave spares the look for kinds that
// can never be listed and, for folders, the look at whether it is a link.
bool EntryStatus(int folderFd, const NameEntry& entry, struct stat& st, bool& link) {
  unsigned char type = entry.hostType;
  if (type != DT_REG && type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN) return false;
  if (fstatat(folderFd, entry.hostName.c_str(), &st, 0) != 0) return false;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return false;
  link = false;
  if (S_ISDIR(st.st_mode) && type != DT_DIR) {
    struct stat linkSt;
    link = type == DT_LNK ||
           (fstatat(folderFd, entry.hostName.c_str(), &linkSt, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(linkSt.st_mode));
  }
  return true;
}

void SortByDosName(std::vector<SearchRec>& out, size_t first) {
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const SearchRec& a, const SearchRec& b) { return a.name < b.name; });
}

// What one read of a folder is to give: the entries that match a pattern
// (its FCB form) and a mask, the folder's subfolders as FindFolders finds
// them, or both. Fresh: the names are read afresh rather than taken from the
// folders this process keeps, so that the read may run on any thread.
struct FolderRead {
  std::string pattern;
  uint8_t mask = 0;
  std::vector<SearchRec>* matches = nullptr;
  std::vector<SearchRec>* folders = nullptr;
  bool fresh = false;
  const std::atomic<bool>* stop = nullptr;  // the read may end early when it turns true
};

constexpr uint8_t kFolderMask = kAttrDirectory | kAttrArchive;

bool MayBeFolder(unsigned char type) {
  return type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
}

// Why a folder could not be opened (openErrno): gone, not a folder, or not
// to be read.
int OpenFailure(const std::string& hostFolder, int openErrno) {
  struct stat st;
  if (stat(hostFolder.c_str(), &st) != 0) return ErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
  return ErrorFromErrno(openErrno);
}

// The entries of a folder opened as folderFd that the read wants, looked at
// through the descriptor.
void TakeEntries(int folderFd, const std::string& hostFolder, const std::vector<NameEntry>& names,
                 const FolderRead& want) {
  for (const NameEntry& entry : names) {
    if (want.stop && want.stop->load(std::memory_order_relaxed)) return;
    bool match = want.matches && FcbMatches(want.pattern, FcbForm(entry.dosName));
    bool maybeFolder = want.folders && MayBeFolder(entry.hostType);
    if (!match && !maybeFolder) continue;
    struct stat st;
    bool link = false;
    if (!EntryStatus(folderFd, entry, st, link)) continue;
    uint8_t attr =
        HostAttrAt(folderFd, entry.hostName.c_str(), JoinHostPath(hostFolder, entry.hostName), st);
    SearchRec rec = RecordOfStatus(entry.dosName, entry.hostName, attr, st);
    rec.link = link;
    match = match && MatchesMask(rec.attr, want.mask);
    if (maybeFolder && S_ISDIR(st.st_mode) && MatchesMask(rec.attr, kFolderMask)) {
      if (match) want.matches->push_back(rec);
      want.folders->push_back(std::move(rec));
    } else if (match) {
      want.matches->push_back(std::move(rec));
    }
  }
}

// Only the entries that match, or may be folders when those are asked for,
// are looked at, and from the folder rather than walked to from the root.
int ReadFolder(const std::string& hostFolder, const FolderRead& want) {
  // The folder is opened once: read, named and its entries looked at
  // through the one descriptor.
  int folderFd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return OpenFailure(hostFolder, errno);
  std::shared_ptr<const std::vector<NameEntry>> kept;
  std::vector<NameEntry> fresh;
  int error = want.fresh ? ReadFolderNamesAt(folderFd, hostFolder, fresh)
                         : FolderNameListAt(folderFd, hostFolder, kept);
  if (error == kErrNone) {
    size_t firstMatch = want.matches ? want.matches->size() : 0;
    TakeEntries(folderFd, hostFolder, want.fresh ? fresh : *kept, want);
    if (want.matches) SortByDosName(*want.matches, firstMatch);
    if (want.folders) SortByDosName(*want.folders, 0);
  }
  close(folderFd);
  return error;
}

int ListMatches(const Resolved& folder, std::string_view name, uint8_t mask,
                std::vector<SearchRec>& out) {
  FolderRead want;
  want.pattern = FcbForm(name);
  want.mask = mask;
  want.matches = &out;
  return ReadFolder(folder.host, want);
}

// The subfolders of a host folder as FindFolders gives them.
int ListSubfolders(const std::string& hostFolder, std::vector<SearchRec>& folders) {
  folders.clear();
  FolderRead want;
  want.folders = &folders;
  return ReadFolder(hostFolder, want);
}

int TakeNext(SearchRec& rec) {
  if (!rec.state || rec.state->next >= rec.state->results.size()) {
    rec.state.reset();
    return SetLastError(kErrNoMoreFiles);
  }
  std::shared_ptr<SearchState> state = rec.state;
  rec = std::move(state->results[state->next++]);  // each result is handed out once
  rec.state = state;
  return SetLastError(kErrNone);
}

// The record of a folder entry when it is of the kind wanted and passes the
// mask; false otherwise (also when it is gone meanwhile).
bool RecordOf(const Resolved& folder, const NameEntry& entry, uint8_t mask, bool wantFolder,
              SearchRec& rec) {
  std::string hostPath = JoinHostPath(folder.host, entry.hostName);
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode) != wantFolder || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
    return false;
  }
  rec = MakeRecord(entry.dosName, entry.hostName, hostPath, st);
  if (!MatchesMask(rec.attr, mask)) return false;
  struct stat linkSt;
  rec.link = wantFolder && lstat(hostPath.c_str(), &linkSt) == 0 && S_ISLNK(linkSt.st_mode);
  return true;
}

// Adds the candidates that pass in DOS name order until `out` holds
// `limit`, sorting only as far as needed; true when it stopped there with
// candidates left over.
bool TakeFirst(const Resolved& folder, std::vector<const NameEntry*>& candidates, uint8_t mask,
               bool wantFolder, size_t limit, std::vector<SearchRec>& out) {
  auto byDosName = [](const NameEntry* a, const NameEntry* b) { return a->dosName < b->dosName; };
  size_t sorted = 0;
  for (size_t next = 0; next < candidates.size(); ++next) {
    if (out.size() >= limit) return true;
    if (next == sorted) {
      size_t chunk = std::min(candidates.size(), next + (limit - out.size()) + 16);
      std::partial_sort(candidates.begin() + static_cast<std::ptrdiff_t>(next),
                        candidates.begin() + static_cast<std::ptrdiff_t>(chunk), candidates.end(),
                        byDosName);
      sorted = chunk;
    }
    SearchRec rec;
    if (RecordOf(folder, *candidates[next], mask, wantFolder, rec)) out.push_back(std::move(rec));
  }
  return false;
}

// The folder a DOS path names and the DOS names of its entries; 3 when the
// path names no folder.
int OpenFolder(std::string_view dosFolder, Resolved& folder,
               std::shared_ptr<const std::vector<NameEntry>>& names) {
  int error = Resolve(dosFolder, true, folder);
  if (error == kErrFileNotFound || (error == kErrNone && !folder.IsDir())) error = kErrPathNotFound;
  if (error == kErrNone) error = FolderNameList(folder.host, names);
  return error;
}

}  // namespace

int ListFolder(std::string_view dosFolder, uint8_t mask, size_t limit, FolderListing& out) {
  out = {};
  Resolved folder;
  std::shared_ptr<const std::vector<NameEntry>> names;
  int error = OpenFolder(dosFolder, folder, names);
  if (error != kErrNone) return SetLastError(error);
  std::vector<SearchRec> dots;
  AddDotEntries(folder, "..", mask, dots);
  for (SearchRec& dot : dots) {
    if (out.directories.size() < limit) out.directories.push_back(std::move(dot));
  }
  // The folder read tells most entries' kind; links and file systems that
  // do not say are asked.
  std::vector<const NameEntry*> folders, files;
  for (const NameEntry& e : *names) {
    unsigned char type = e.hostType;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      struct stat st;
      if (stat(JoinHostPath(folder.host, e.hostName).c_str(), &st) != 0) continue;
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR && MatchesMask(kAttrDirectory, mask)) folders.push_back(&e);
    if (type == DT_REG) files.push_back(&e);
  }
  out.directoriesCut = TakeFirst(folder, folders, mask, true, limit, out.directories);
  out.filesCut = TakeFirst(folder, files, mask, false, limit, out.files);
  return SetLastError(kErrNone);
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  return FcbMatches(FcbForm(pattern), FcbForm(name));
}

bool MatchesMask(uint8_t attr, uint8_t mask) {
  if (mask == kAttrVolume) return false;
  return (attr & kRestricting & ~mask) == 0;
}

int FindFirst(std::string_view pattern, uint8_t attr, SearchRec& rec) {
  rec = {};
  std::string_view name = LastComponent(pattern);
  if (name.empty()) return SetLastError(kErrPathNotFound);
  std::string_view folderPath = FolderPart(pattern);
  Resolved folder;
  int error = Resolve(folderPath.empty() ? std::string_view(".") : folderPath, true, folder);
  if (error == kErrFileNotFound || (error == kErrNone && !folder.IsDir())) error = kErrPathNotFound;
  if (error != kErrNone) return SetLastError(error);
  auto state = std::make_shared<SearchState>();
  if (name.find_first_of("*?") == std::string_view::npos && DeviceOfName(name) != Device::kNone) {
    AddDevice(name, state->results);
  } else {
    AddDotEntries(folder, name, attr, state->results);
    error = ListMatches(folder, name, attr, state->results);
    if (error != kErrNone) return SetLastError(error);
  }
  rec.state = state;
  return TakeNext(rec);
}

int FindNext(SearchRec& rec) { return TakeNext(rec); }

int FindFolders(std::string_view dosFolder, std::vector<SearchRec>& folders) {
  folders.clear();
  Resolved folder;
  std::shared_ptr<const std::vector<NameEntry>> names;
  int error = OpenFolder(dosFolder, folder, names);
  if (error == kErrNone) error = ListSubfolders(folder.host, folders);
  return SetLastError(error);
}

int FindHostFolders(const std::string& hostFolder, std::vector<SearchRec>& folders) {
  return SetLastError(ListSubfolders(hostFolder, folders));
}

namespace {

int ReadHostFolder(const std::string& hostFolder, const std::string& hostParent, bool atRoot,
                   std::string_view namePattern, uint8_t attr, std::vector<SearchRec>& results,
                   std::vector<SearchRec>* folders, const std::atomic<bool>* stop) {
  Resolved folder;
  folder.host = hostFolder;
  folder.hostFolder = hostParent;
  if (!atRoot) folder.dosNames.push_back(std::string(namePattern));  // any: not the root
  results.clear();
  if (folders) folders->clear();
  AddDotEntries(folder, namePattern, attr, results);
  FolderRead want;
  want.pattern = FcbForm(namePattern);
  want.mask = attr;
  want.matches = &results;
  want.folders = folders;
  want.fresh = stop != nullptr;  // on a reader thread
  want.stop = stop;
  return ReadFolder(hostFolder, want);
}

}  // namespace

int SearchHostFolder(const std::string& hostFolder, const std::string& hostParent, bool atRoot,
                     std::string_view namePattern, uint8_t attr, std::vector<SearchRec>& results,
                     std::vector<SearchRec>* folders) {
  return SetLastError(
      ReadHostFolder(hostFolder, hostParent, atRoot, namePattern, attr, results, folders, nullptr));
}

void ReadyForReaderThreads() { SessionTag(); }

int SearchHostFolderOnAnyThread(const std::string& hostFolder, const std::string& hostParent,
                                std::string_view namePattern, uint8_t attr,
                                std::vector<SearchRec>& results, std::vector<SearchRec>& folders,
                                const std::atomic<bool>& stop) {
  return ReadHostFolder(hostFolder, hostParent, false, namePattern, attr, results, &folders, &stop);
}

int FolderId(std::string_view dosFolder, HostId& id) {
  Resolved r;
  int error = Resolve(dosFolder, true, r);
  if (error == kErrNone && !r.IsDir()) error = kErrPathNotFound;
  if (error == kErrNone)
    id = {static_cast<uint64_t>(r.st.st_dev), static_cast<uint64_t>(r.st.st_ino)};
  return SetLastError(error);
}

}  // namespace dos
