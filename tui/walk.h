// The directory walker: calls a visit procedure for every entry of a DOS
// directory search, or of a whole tree below it, optionally turning a small
// spinner at column 39, row 16 while it works. One walk at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "host/dos/search.h"

namespace tui {

// Gets each search result and the directory part of the pattern searched
// ("C:\GAMES\", or "" for a pattern without one). It may start outside
// programs and change the folder; the results of a search are read first.
using WalkVisit = std::function<void(const dos::SearchRec& entry, const std::string& dir)>;
// Asked after every entry of a walk; false stops the walk.
using WalkStep = std::function<bool()>;

struct WalkerState {
  std::string namePattern;  // name and extension, at most 12 characters
  uint8_t attr = 0;
  WalkVisit visit;
  bool spinner = false;
  int frame = 0;                                    // 0 to 7
  int counter = 0;                                  // 0 to 49
  std::set<std::pair<uint64_t, uint64_t>> entered;  // host folders walked (device, inode)
  WalkStep step;
  bool stopped = false;
};
extern WalkerState walker;

constexpr const char* kSpinnerChars = "\\|/-\\|/-";

// Visits every entry matching pattern and attr. Returns 0 when the search ran
// to its end, else the DOS error of the search (18 when nothing matched).
int WalkDir(std::string_view pattern, uint8_t attr, const WalkVisit& visit);
// WalkDir in the pattern's directory, then in every subdirectory below it,
// depth first. Never enters a folder twice (bind mounts, /proc) and never
// follows a symbolic link into a folder, so that deleting a tree cannot reach
// files outside it; the link itself is still visited as a directory entry.
// Passes over the host's pseudo file systems (/proc, /sys, /dev, /run). A
// walk that step or a visit stops (StopWalk) returns as a finished one.
// Readers: threads that read the folders below the pattern's ahead of the
// walk (the visits still come on this thread, in the same order), for
// visits that leave the tree as it is; 0 reads each folder as the walk comes
// to it.
int WalkTree(std::string_view pattern, uint8_t attr, const WalkVisit& visit, bool spinner,
             const WalkStep& step = {}, int readers = 0);
// Ends the running walk after the current entry.
void StopWalk();

}  // namespace tui
