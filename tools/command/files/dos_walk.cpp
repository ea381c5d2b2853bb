/*
 * Reads DOS folders by directory searches and hands each listing to the caller's callbacks.
 * WalkDosTree resolves and reads the top folder, then WalkFolder visits a listing, reads and walks
 * its subfolders, and calls leave on the way back. All levels share one Walk record, whose stopped
 * flag lets a stop deep in the tree end every level above it.
 */
#include "tools/command/files/dos_walk.h"

#include <set>
#include <utility>

#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "tools/command/interrupt.h"
#include "tools/command/parse/dos_path_parts.h"

namespace command {
namespace {

// Refers to the caller's callbacks without copying them, so it may live only as long as the
// WalkDosTree call.
struct Walk {
  uint8_t mask;
  bool recurse;
  const FolderVisit& visit;
  const FolderLeave& leave;
  std::set<std::pair<uint64_t, uint64_t>> entered;
  bool stopped = false;
};

bool Enter(Walk& walk, const dos::HostId& id) {
  // insert reports false for a pair already in the set. The device is part of the key because
  // inode numbers repeat between file systems.
  return walk.entered.insert({id.device, id.inode}).second;
}

void WalkFolder(Walk& walk, WalkedFolder& listing) {
  if (InterruptPending() || !walk.visit(listing)) {
    walk.stopped = true;
    return;
  }
  if (walk.recurse) {
    for (const dos::SearchRec& entry : listing.entries) {
      if (walk.stopped) break;
      if (!IsSubfolder(entry) || !Enter(walk, entry.id)) continue;
      WalkedFolder sub;
      sub.dosPath = JoinDosPath(listing.dosPath, entry.name);
      sub.hostPath = dos::JoinHostPath(listing.hostPath, entry.hostName);
      sub.depth = listing.depth + 1;
      // A path DOS cannot name (past 80 characters) is not entered.
      if (sub.dosPath.size() > dos::kMaxPath) continue;
      if (dos::SearchHostFolder(sub.hostPath, listing.hostPath, false, "*.*",
                                walk.mask | dos::kAttrDirectory, sub.entries) != 0)
        continue;
      WalkFolder(walk, sub);
    }
  }
  // After a stop, leave is called neither for the folder where it happened nor for those above it.
  if (walk.leave && !walk.stopped) walk.leave(listing);
}

}  // namespace

bool IsSubfolder(const dos::SearchRec& entry) {
  return (entry.attr & dos::kAttrDirectory) && !entry.link && entry.name != "." &&
         entry.name != "..";
}

int SearchEntries(const std::string& pattern, uint8_t mask, std::vector<dos::SearchRec>& entries) {
  entries.clear();
  dos::SearchRec rec;
  int error = dos::FindFirst(pattern, mask, rec);
  for (; error == 0; error = dos::FindNext(rec)) {
    entries.push_back(std::move(rec));
    // The move took the search state along; FindNext needs it in rec to go on, and the stored
    // entry gives it up.
    rec.state = entries.back().state;
    entries.back().state.reset();
  }
  return error == dos::kErrNoMoreFiles || error == dos::kErrFileNotFound ? 0 : error;
}

int WalkDosTree(const std::string& top, uint8_t mask, bool recurse, const FolderVisit& visit,
                const FolderLeave& leave) {
  Walk walk{mask, recurse, visit, leave, {}};
  dos::Resolved folder;
  int error = dos::Resolve(top, true, folder);
  if (error == dos::kErrFileNotFound || (error == 0 && !folder.IsDir()))
    error = dos::kErrPathNotFound;
  if (error != 0) return error;
  WalkedFolder listing;
  listing.dosPath = dos::CanonicalPath(folder);
  listing.hostPath = folder.host;
  error = dos::SearchHostFolder(folder.host, folder.hostFolder, folder.IsRoot(), "*.*",
                                mask | dos::kAttrDirectory, listing.entries);
  if (error != 0) return error;
  // The top folder is recorded too, so meeting it again further down does not start it over.
  Enter(walk, {static_cast<uint64_t>(folder.st.st_dev), static_cast<uint64_t>(folder.st.st_ino)});
  WalkFolder(walk, listing);
  return 0;
}

}  // namespace command
