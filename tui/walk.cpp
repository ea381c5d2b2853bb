#include "tui/walk.h"

#include <vector>

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "host/dos/drive/pseudo_folders.h"
#include "host/dos/errors.h"
#include "tui/screen.h"

namespace tui {

WalkerState walker;

namespace {

constexpr uint8_t kSubdirMask = dos::kAttrDirectory | dos::kAttrArchive;
constexpr int kEntriesPerStep = 50;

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

void WalkSubdir(const dos::SearchRec& entry, const std::string& dir);

// Every subfolder of dir, each walked in turn.
int WalkSubdirs(const std::string& dir) {
  std::vector<dos::SearchRec> folders;
  int error = dos::FindFolders(dir.empty() ? "." : dir, folders);
  for (const dos::SearchRec& folder : folders) {
    if (walker.stopped) break;
    WalkSubdir(folder, dir);
    TurnSpinner();
    if (walker.step && !walker.step()) walker.stopped = true;
  }
  return error;
}

void WalkSubdir(const dos::SearchRec& entry, const std::string& dir) {
  if (walker.stopped || entry.name.empty() || entry.name[0] == '.') return;
  if (!(entry.attr & dos::kAttrDirectory) || entry.link) return;
  std::string sub = dir + entry.name + "\\";
  // Only where another file system is mounted can a pseudo one begin.
  if (entry.id.device != walker.device && dos::IsPseudoFolder(sub)) return;
  if (!Enter(entry.id)) return;
  uint64_t parentDevice = walker.device;
  walker.device = entry.id.device;
  WalkDir(sub + walker.namePattern, walker.attr, walker.visit);
  WalkSubdirs(sub);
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
  dos::HostId top;
  if (dos::FolderId(dir.empty() ? "." : dir, top) == dos::kErrNone) {
    Enter(top);
    walker.device = top.device;
  }
  int result = WalkDir(pattern, attr, visit);
  if ((result == dos::kErrNone || result == dos::kErrNoMoreFiles) && !walker.stopped) {
    int subdirs = WalkSubdirs(dir);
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
