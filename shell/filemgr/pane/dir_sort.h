// Sorting the directory list by the sort mode: ".." first, the other
// directories by the mode (by name in size mode), then the files.
#pragma once

#include <cstdint>

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

enum SortMode : uint8_t { kSortName = 2, kSortExtension = 3, kSortSize = 4, kSortTime = 5 };

// True when entry a, standing before b, must change places with it in the
// files phase (dirPhase false) or the directories phase.
bool MustSwap(const DirEntry& a, const DirEntry& b, uint8_t sortMode, bool dirPhase);

// A shell sort in two phases: all entries (directories never move), then the
// directories at the front.
void SortDirList(DirList& list, uint8_t sortMode);

}  // namespace filemgr
