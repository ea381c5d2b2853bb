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
#include "tui/walk_ahead.h"

namespace tui {

WalkerState walker;

namespace {

constexpr uint8_t kSubdirMask = dos::kAttrDirectory | dos::kAttrArchive;
constexpr int kEntriesPerStep = 50;
constexpr size_t kRootLength = 3;  // "C:\\"
constexpr size_t kReadAheadFolders = 64;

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

// Visits the result of one search.
void VisitAll(std::vector<dos::SearchRec>& results, const std::string& dir) {
  for (dos::SearchRec& entry : results) {
    if (walker.stopped) break;
    if (walker.visit) walker.visit(entry, dir);
    TurnSpinner();
    if (walker.step && !walker.step()) walker.stopped = true;
  }
}

// The subfolders of a folder that a walk may go into: not "." nor "..", no
// link, no path DOS cannot name, no pseudo file system. Whether it goes in is
// left to the walk: it never enters a folder twice.
std::vector<WalkSubfolder> SubfoldersToWalk(const WalkFolder& folder,
                                            const std::vector<dos::SearchRec>& entries) {
  std::vector<WalkSubfolder> subfolders;
  for (size_t i = 0; i < entries.size(); ++i) {
    const dos::SearchRec& entry = entries[i];
    if (entry.name.empty() || entry.name[0] == '.') continue;
    if (!(entry.attr & dos::kAttrDirectory) || entry.link) continue;
    WalkSubfolder sub;
    sub.entry = i;
    sub.folder.dir = folder.dir + entry.name + "\\";
    sub.folder.host = dos::JoinHostPath(folder.host, entry.hostName);
    sub.folder.parentHost = folder.host;
    sub.folder.dosLength =
        folder.dosLength + (folder.dosLength > kRootLength ? 1 : 0) + entry.name.size();
    sub.folder.id = entry.id;
    if (sub.folder.dosLength > dos::kMaxPath) continue;  // a path DOS cannot name
    // Only where another file system is mounted can a pseudo one begin.
    if (entry.id.device != folder.id.device && dos::IsPseudoHostFolder(sub.folder.host)) continue;
    subfolders.push_back(std::move(sub));
  }
  return subfolders;
}

// A device is in every folder: its name is searched for by DOS path, which
// only the main thread may do.
bool IsDeviceName(const std::string& name) {
  return name.find_first_of("*?") == std::string::npos &&
         dos::DeviceOfName(name) != dos::Device::kNone;
}

// The read of a folder below the pattern's: the pattern's matches as
// FindFirst finds them there, and its subfolders, from one read of the
// folder (on a reader thread, by calls that touch nothing shared).
FolderContents ReadWalkFolder(const WalkFolder& folder, const std::string& name, uint8_t attr,
                              bool onMainThread, const std::atomic<bool>& stop) {
  FolderContents contents;
  std::vector<dos::SearchRec> folders;
  if (IsDeviceName(name)) {
    dos::SearchRec entry;
    for (int e = dos::FindFirst(folder.dir + name, attr, entry); e == dos::kErrNone;
         e = dos::FindNext(entry)) {
      contents.matches.push_back(entry);
    }
    dos::FindHostFolders(folder.host, folders);
  } else {
    contents.error = onMainThread
                         ? dos::SearchHostFolder(folder.host, folder.parentHost, false, name, attr,
                                                 contents.matches, &folders)
                         : dos::SearchHostFolderOnAnyThread(folder.host, folder.parentHost, name,
                                                            attr, contents.matches, folders, stop);
  }
  if (contents.error != dos::kErrNone) return contents;
  contents.folderEntries = folders.size();
  contents.subfolders = SubfoldersToWalk(folder, folders);
  return contents;
}

// Asks the walk's step; false when it stops the walk.
bool StepOn() {
  if (walker.step && !walker.step()) walker.stopped = true;
  return !walker.stopped;
}

void WalkInto(WalkAhead& ahead, const WalkFolder& folder);

// The subfolders of a folder walked in turn, the spinner turning once for
// each subfolder read.
void WalkBelow(WalkAhead& ahead, const FolderContents& contents) {
  size_t next = 0;
  for (size_t i = 0; i < contents.folderEntries && !walker.stopped; ++i) {
    if (next < contents.subfolders.size() && contents.subfolders[next].entry == i) {
      const WalkFolder& sub = contents.subfolders[next++].folder;
      if (Enter(sub.id)) {
        WalkInto(ahead, sub);
      } else {
        ahead.PassNext();
      }
      if (walker.stopped) break;
    }
    TurnSpinner();
    StepOn();
  }
}

// A folder's matches visited, then its subfolders walked. Folders below the
// first are gone down to by host path, so that no folder's DOS path is
// resolved again and each folder is read and named once.
void WalkInto(WalkAhead& ahead, const WalkFolder& folder) {
  FolderContents contents;
  if (!ahead.TakeNext(contents, StepOn)) return;
  VisitAll(contents.matches, folder.dir);
  std::vector<dos::SearchRec>().swap(contents.matches);  // held no longer than needed
  WalkBelow(ahead, contents);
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
             const WalkStep& step, int readers) {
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
    top.id = {static_cast<uint64_t>(folder.st.st_dev), static_cast<uint64_t>(folder.st.st_ino)};
    Enter(top.id);
  }
  int result = WalkDir(pattern, attr, visit);
  if ((result == dos::kErrNone || result == dos::kErrNoMoreFiles) && !walker.stopped) {
    std::vector<dos::SearchRec> folders;
    int subdirs = resolved ? dos::FindHostFolders(top.host, folders) : dos::kErrPathNotFound;
    FolderContents contents;
    contents.folderEntries = folders.size();
    contents.subfolders = SubfoldersToWalk(top, folders);
    std::string name = walker.namePattern;
    WalkAhead ahead(
        [name, attr](const WalkFolder& f, bool onMainThread, const std::atomic<bool>& stop) {
          return ReadWalkFolder(f, name, attr, onMainThread, stop);
        },
        IsDeviceName(name) || contents.subfolders.empty() ? 0 : readers, kReadAheadFolders);
    ahead.Start(contents.subfolders);
    WalkBelow(ahead, contents);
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
