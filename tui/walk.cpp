#include "tui/walk.h"

#include <vector>

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "host/dos/devices.h"
#include "host/dos/drive/pseudo_folders.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "tui/screen.h"

namespace tui {

WalkerState walker;

namespace {

constexpr uint8_t kSubdirMask = dos::kAttrDirectory | dos::kAttrArchive;
constexpr int kEntriesPerStep = 50;
constexpr size_t kRootLength = 3;  // "C:\\"

// The directory part of a pattern: up to its last "\" (or its drive).
std::string DirectoryPart(std::string_view pattern) {
  size_t cut = pattern.find_last_of("\\/");
  if (cut != std::string_view::npos) return std::string(pattern.substr(0, cut + 1));
  if (pattern.size() >= 2 && pattern[1] == ':') return std::string(pattern.substr(0, 2));
  return "";
}

std::string NamePart(std::string_view pattern) {
  return std::string(pattern.substr(DirectoryPart(pattern).size()));
}

void TurnSpinner() {
  if (!walker.spinner) return;
  FastWrite(39, 16, MakeAttr(base::kWhite, base::kLightGrey),
            std::string(1, kSpinnerChars[walker.frame]));
  if (++walker.counter == kEntriesPerStep) {
    walker.counter = 0;
    walker.frame = (walker.frame + 1) % 8;
  }
}

// Remembers a folder as entered; false when it was entered before.
bool Enter(const dos::HostId& id) { return walker.entered.insert({id.device, id.inode}).second; }

// A folder of the walk: the DOS path the visits get ("C:\GAMES\"), its host
// path and the length of its canonical DOS path. Folders below the first are
// gone down to by host path, so that no folder's DOS path is resolved again
// and each folder is read and named once.
struct WalkFolder {
  std::string dir;
  std::string host;
  size_t dosLength = 0;
};

// Visits the result of one search.
void VisitAll(std::vector<dos::SearchRec>& results, const std::string& dir) {
  for (dos::SearchRec& entry : results) {
    if (walker.stopped) break;
    if (walker.visit) walker.visit(entry, dir);
    TurnSpinner();
    if (walker.step && !walker.step()) walker.stopped = true;
  }
}

// The search of a subfolder, the pattern's matches as FindFirst finds them
// there, visited; folders gets its subfolders, read with them.
void VisitMatches(const WalkFolder& folder, const std::string& parentHost,
                  std::vector<dos::SearchRec>& folders) {
  const std::string& name = walker.namePattern;
  if (name.find_first_of("*?") == std::string::npos &&
      dos::DeviceOfName(name) != dos::Device::kNone) {
    WalkDir(folder.dir + name, walker.attr, walker.visit);  // a device is in every folder
    dos::FindHostFolders(folder.host, folders);
    return;
  }
  std::vector<dos::SearchRec> results;
  if (dos::SearchHostFolder(folder.host, parentHost, false, name, walker.attr, results, &folders) !=
      0) {
    return;
  }
  VisitAll(results, folder.dir);
}

void WalkSubdir(const dos::SearchRec& entry, const WalkFolder& parent);

// Each of a folder's subfolders walked in turn.
void WalkFolders(const WalkFolder& folder, const std::vector<dos::SearchRec>& folders) {
  for (const dos::SearchRec& sub : folders) {
    if (walker.stopped) break;
    WalkSubdir(sub, folder);
    TurnSpinner();
    if (walker.step && !walker.step()) walker.stopped = true;
  }
}

void WalkSubdir(const dos::SearchRec& entry, const WalkFolder& parent) {
  if (walker.stopped || entry.name.empty() || entry.name[0] == '.') return;
  if (!(entry.attr & dos::kAttrDirectory) || entry.link) return;
  WalkFolder sub;
  sub.dir = parent.dir + entry.name + "\\";
  sub.host = dos::JoinHostPath(parent.host, entry.hostName);
  sub.dosLength = parent.dosLength + (parent.dosLength > kRootLength ? 1 : 0) + entry.name.size();
  if (sub.dosLength > dos::kMaxPath) return;  // a path DOS cannot name
  // Only where another file system is mounted can a pseudo one begin.
  if (entry.id.device != walker.device && dos::IsPseudoHostFolder(sub.host)) return;
  if (!Enter(entry.id)) return;
  uint64_t parentDevice = walker.device;
  walker.device = entry.id.device;
  std::vector<dos::SearchRec> folders;
  VisitMatches(sub, parent.host, folders);
  WalkFolders(sub, folders);
  walker.device = parentDevice;
}

}  // namespace

int WalkDir(std::string_view pattern, uint8_t attr, const WalkVisit& visit) {
  std::string dir = DirectoryPart(pattern);
  dos::SearchRec entry;
  int error = dos::FindFirst(pattern, attr, entry);
  if (error != dos::kErrNone) return error;
  while (error == dos::kErrNone && !walker.stopped) {
    if (visit) visit(entry, dir);
    TurnSpinner();
    if (walker.step && !walker.step()) walker.stopped = true;
    error = dos::FindNext(entry);
  }
  return error == dos::kErrNoMoreFiles ? dos::kErrNone : error;
}

int WalkTree(std::string_view pattern, uint8_t attr, const WalkVisit& visit, bool spinner,
             const WalkStep& step) {
  WalkerState outer = std::move(walker);  // a visit may walk a tree of its own
  walker = {};
  walker.spinner = spinner;
  walker.attr = attr;
  walker.visit = visit;
  walker.step = step;
  std::string dir = DirectoryPart(pattern);
  walker.namePattern = NamePart(pattern);
  WalkFolder top;
  top.dir = dir;
  dos::Resolved folder;
  bool resolved =
      dos::Resolve(dir.empty() ? "." : dir, true, folder) == dos::kErrNone && folder.IsDir();
  if (resolved) {
    top.host = folder.host;
    top.dosLength = dos::CanonicalPath(folder).size();
    dos::HostId id{static_cast<uint64_t>(folder.st.st_dev),
                   static_cast<uint64_t>(folder.st.st_ino)};
    Enter(id);
    walker.device = id.device;
  }
  int result = WalkDir(pattern, attr, visit);
  if ((result == dos::kErrNone || result == dos::kErrNoMoreFiles) && !walker.stopped) {
    std::vector<dos::SearchRec> folders;
    int subdirs = resolved ? dos::FindHostFolders(top.host, folders) : dos::kErrPathNotFound;
    WalkFolders(top, folders);
    // The result a search of the folder for "*.*" gives: 18 only for a
    // folder with nothing in it at all.
    dos::SearchRec any;
    if (subdirs == dos::kErrNone && result == dos::kErrNoMoreFiles)
      subdirs = dos::FindFirst(dir + "*.*", kSubdirMask, any);
    result = subdirs;
  }
  if (walker.stopped) result = dos::kErrNone;
  walker = std::move(outer);
  return result;
}

void StopWalk() { walker.stopped = true; }

}  // namespace tui
