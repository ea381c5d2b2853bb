// The host side of deleting and renaming: nothing here follows a symbolic
// link. A link is removed as a link; a tree is emptied through handles of
// the folders it opened itself, so that a folder swapped for a link while
// the walk runs leads nowhere outside the tree.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace filemgr {

// Renames a host file, folder or link; the target must not exist (an
// entry that appears there meanwhile is kept: 5). 0 or the DOS error.
int RenameNoReplace(const std::string& from, const std::string& to);
// Renames over an existing target in one step: the old target is gone
// only once the new one stands in its place. 0 or the DOS error.
int RenameReplacing(const std::string& from, const std::string& to);

// Removes a file or a link (never what a link points to); a folder is
// refused (5). 0 or the DOS error.
int RemoveHostEntry(const std::string& hostPath);

// What a tree removal could not remove.
struct TreeRemoval {
  int64_t filesLeft = 0;
  int64_t foldersLeft = 0;  // the top folder among them
  int firstError = 0;       // the DOS error of the first failure
  std::string firstLeft;    // the DOS path of the first entry left
  bool Whole() const { return filesLeft == 0 && foldersLeft == 0; }
};

// Called with the DOS path of each file before it is removed.
using RemovalShown = std::function<void(const std::string& dosPath)>;

// Removes the folder `hostPath` (DOS path `dosPath`) with everything in it,
// hidden, system and read-only files too, deepest first and the folder
// itself last. A link (also the top one) is removed as a link; a folder of
// another file system inside the tree (a mount point) is left whole.
TreeRemoval RemoveHostTree(const std::string& hostPath, const std::string& dosPath,
                           const RemovalShown& shown);

}  // namespace filemgr
