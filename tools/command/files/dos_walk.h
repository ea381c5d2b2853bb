// A walk over a DOS folder and the folders below it, depth first, for the
// commands with /S (DIR, ATTRIB, XCOPY, TREE). Each folder is read by one
// directory search; the walk goes into the subfolders that search found, so
// the attribute mask decides whether hidden and system folders are entered.
// It never enters a folder twice, never follows a link into a folder, and
// stops on Ctrl-C.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/dos/search.h"

namespace command {

struct WalkedFolder {
  std::string dosPath;                  // full DOS path, "C:\X"
  std::string hostPath;                 // its host folder
  int depth = 0;                        // 0 for the folder the walk starts in
  std::vector<dos::SearchRec> entries;  // in the search's order, "." and ".." included
};

// Called before the subfolders of a folder are walked; returns false to
// stop the whole walk.
using FolderVisit = std::function<bool(const WalkedFolder&)>;
// Called after the subfolders of a folder were walked (may be empty).
using FolderLeave = std::function<void(const WalkedFolder&)>;

// True for an entry of a listing that the walk goes into.
bool IsSubfolder(const dos::SearchRec& entry);

// Walks `top` (a full DOS path) with the mask (directories are always
// searched for). Returns 0, or the DOS error of reading `top`; folders below
// it that cannot be read are passed over.
int WalkDosTree(const std::string& top, uint8_t mask, bool recurse, const FolderVisit& visit,
                const FolderLeave& leave = nullptr);

// The results of a directory search (FindFirst, FindNext), read whole: 0 or
// the DOS error; no match is 0 with an empty list.
int SearchEntries(const std::string& pattern, uint8_t mask, std::vector<dos::SearchRec>& entries);

}  // namespace command
