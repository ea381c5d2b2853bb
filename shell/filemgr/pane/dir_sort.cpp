/*
 * Sorts the list in place with a Shell sort run twice, first over all entries and then over the
 * directories alone. MustSwap decides for each phase whether a pair changes places, and BasicRule
 * compares by the sort mode. The directories must already stand at the front: the first phase
 * leaves them there but does not gather them.
 */
#include "shell/filemgr/pane/dir_sort.h"

#include <utility>

namespace filemgr {
namespace {

bool Above(const std::string& a, const std::string& b) { return a > b; }

// Each comparison is strict, so equal entries stay put; a rule that exchanged equals would keep
// the loop in ShellSortPhase running forever.
bool BasicRule(const DirEntry& a, const DirEntry& b, uint8_t sortMode) {
  switch (sortMode) {
    case kSortExtension:
      if (a.extension != b.extension) return Above(a.extension, b.extension);
      return Above(a.nameField, b.nameField);
    case kSortSize:
      // Larger files move up, the reverse of the rising order used for names.
      return b.size > a.size;
    case kSortTime:
      return static_cast<int32_t>(b.time) > static_cast<int32_t>(a.time);
    default:
      if (a.nameField != b.nameField) return Above(a.nameField, b.nameField);
      return Above(a.extension, b.extension);
  }
}

// One phase over the first n entries: halving gaps, each walked again while
// it exchanges anything.
void ShellSortPhase(DirList& list, int n, uint8_t sortMode, bool dirPhase) {
  // Ten entries are walked with gaps 5, 2 and 1; the last gap compares neighbours until nothing
  // moves. With fewer than two entries there is no gap at all.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (int k = 0; k + gap < n; ++k) {
        DirEntry& a = list.entries[k];
        DirEntry& b = list.entries[k + gap];
        if (MustSwap(a, b, sortMode, dirPhase)) {
          std::swap(a, b);
          exchanged = true;
        }
      }
    }
  }
}

}  // namespace

bool MustSwap(const DirEntry& a, const DirEntry& b, uint8_t sortMode, bool dirPhase) {
  if (!dirPhase) return !IsDirectory(a.attr) && BasicRule(a, b, sortMode);
  if (a.nameField == " ..") return false;
  if (sortMode == kSortSize && IsDirectory(a.attr)) return Above(a.nameField, b.nameField);
  return BasicRule(a, b, sortMode);
}

void SortDirList(DirList& list, uint8_t sortMode) {
  int directories = 0;
  for (const DirEntry& e : list.entries) {
    // Counted by the directory bit, since directoryCount leaves out directories with further
    // attributes such as System.
    if (IsDirectory(e.attr)) ++directories;
  }
  ShellSortPhase(list, list.Count(), sortMode, false);
  ShellSortPhase(list, directories, sortMode, true);
}

}  // namespace filemgr
