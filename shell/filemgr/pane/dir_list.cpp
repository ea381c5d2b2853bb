/*
 * Fills the directory list entry by entry, gives names and attribute letters back out of it, and
 * works out which columns and entries a pane shows. AddEntry splits a DOS name into a name field,
 * led by a mark character, and an extension; EntryFileName joins them again without the mark. The
 * totals in DirList are kept beside the entries, so entries should come in through AddEntry and be
 * dropped through ResetCounters.
 */
#include "shell/filemgr/pane/dir_list.h"

#include <algorithm>

#include "host/dos/attributes.h"

namespace filemgr {

// There is no range check: n must lie between 1 and Count(). The lookups by position below test it
// first and return "" instead.
const DirEntry& NthEntry(const DirList& list, int n) { return list.entries[n - 1]; }
DirEntry& NthEntry(DirList& list, int n) { return list.entries[n - 1]; }

std::string EntryFileName(const DirEntry& e) {
  std::string name = e.Name();
  if (!e.extension.empty()) name += "." + e.extension;
  return name;
}

std::string EntryFileName(const DirList& list, int n) {
  if (n < 1 || n > list.Count()) return "";
  return EntryFileName(NthEntry(list, n));
}

std::string EntryNameField(const DirList& list, int n) {
  if (n < 1 || n > list.Count()) return "";
  return NthEntry(list, n).nameField;
}

std::string AttrLetters(uint8_t attr) {
  std::string out = "SHRA";
  if (!(attr & dos::kAttrSystem)) out[0] = ' ';
  if (!(attr & dos::kAttrHidden)) out[1] = ' ';
  if (!(attr & dos::kAttrReadOnly)) out[2] = ' ';
  if (!(attr & dos::kAttrArchive)) out[3] = ' ';
  return out;
}

bool IsDirectory(uint8_t attr) { return (attr & dos::kAttrDirectory) != 0; }

bool IsPlainDirectory(uint8_t attr) {
  return attr == dos::kAttrDirectory || attr == (dos::kAttrDirectory | dos::kAttrReadOnly) ||
         attr == (dos::kAttrDirectory | dos::kAttrHidden);
}

bool CurrentIsDirectory(const PaneState& pane, const DirList& list) {
  // Compares positions only, so it holds just while the counted directories stand at the front of
  // the list.
  return !list.Empty() && pane.current <= list.directoryCount;
}

void ResetCounters(DirList& list) {
  // Assigning a fresh DirList clears everything, so the flag is carried across by hand.
  bool outOfMemory = list.outOfMemory;
  list = DirList{};
  list.outOfMemory = outOfMemory;
}

void AddEntry(DirList& list, const std::string& dosName, const std::string& hostName, uint8_t attr,
              uint32_t time, int32_t size, bool link) {
  DirEntry e;
  e.attr = attr;
  e.time = time;
  e.size = size;
  e.hostName = hostName;
  e.link = link;
  std::string name = dosName;
  // ".." must not be split at its first dot, which would leave an empty name.
  if (dosName != "..") {
    size_t dot = dosName.find('.');
    if (dot != std::string::npos) {
      name = dosName.substr(0, dot);
      // README.TEXT is stored as README and TEX.
      e.extension = dosName.substr(dot + 1, 3);
    }
  }
  bool hidden = attr & (dos::kAttrHidden | dos::kAttrSystem);
  e.nameField = std::string(1, hidden ? kMarkHidden : kMarkNone) + name;
  // One mark character and at most eight of the name.
  if (e.nameField.size() > 9) e.nameField.resize(9);
  list.totalSize += size;
  if (IsPlainDirectory(attr)) ++list.directoryCount;
  list.entries.push_back(std::move(e));
}

void SetPaneRectangle(PaneState& pane) {
  if (!pane.dualPane) {
    pane.left = 11;
    pane.right = 68;
  } else if (pane.activePane == 0) {
    pane.left = 41;
    pane.right = 80;
  } else {
    pane.left = 1;
    pane.right = 40;
  }
}

void RecomputeBottom(PaneState& pane, const DirList& list) {
  // With top 1 and two columns the pane has room up to 1 + 19 * 2 - 1 = 38; a list of 25 entries
  // ends it at 25, an empty one at 0.
  pane.bottom = std::min(pane.top + kRows * pane.columns - 1, list.Count());
}

}  // namespace filemgr
