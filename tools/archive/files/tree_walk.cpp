/*
 * Lists a host folder for packing by a depth-first recursion. WalkFolder sets up a Walker, whose
 * Visit asks the DOS namespace for a folder's names, sorts the entries into the lists of the
 * result and calls itself for subfolders. All levels share one pattern, one result and one set of
 * visited folders.
 */
#include "tools/archive/files/tree_walk.h"

#include <cerrno>
#include <set>
#include <utility>

#include "base/text.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/search.h"

namespace archive {
namespace {

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

struct Walker {
  std::string pattern;
  bool recurse = false;
  WalkResult* result = nullptr;
  std::set<std::pair<dev_t, ino_t>> visited;

  int Visit(const std::string& folder, const std::vector<std::string>& relParts) {
    struct stat self;
    if (stat(folder.c_str(), &self) != 0) return dos::ErrorFromErrno(errno);
    // Device and inode identify a folder whatever path led to it; meeting one again counts as
    // success, so it is not reported as unreadable.
    if (!visited.insert({self.st_dev, self.st_ino}).second) return dos::kErrNone;
    std::vector<dos::NameEntry> names;
    int error = dos::FolderNames(folder, names);
    if (error != dos::kErrNone) return error;
    for (const dos::NameEntry& name : names) {
      WalkEntry entry;
      entry.hostPath = Join(folder, name.hostName);
      entry.relParts = relParts;
      entry.relParts.push_back(name.hostName);
      entry.dosName = name.dosName;
      if (lstat(entry.hostPath.c_str(), &entry.st) != 0) continue;  // gone meanwhile
      if (S_ISLNK(entry.st.st_mode)) {
        result->links.push_back(std::move(entry));
      } else if (S_ISREG(entry.st.st_mode)) {
        if (dos::MatchesPattern(pattern, entry.dosName)) result->files.push_back(std::move(entry));
      } else if (S_ISDIR(entry.st.st_mode) && recurse) {
        // Copied before the move below empties entry; the recursion still needs both.
        std::string path = entry.hostPath;
        std::vector<std::string> parts = entry.relParts;
        // Added before the descent, which puts parents ahead of their children.
        result->folders.push_back(std::move(entry));
        // An error below the base is only noted and the walk goes on, so WalkFolder returns errors
        // of the base alone.
        if (Visit(path, parts) != dos::kErrNone) result->unreadable.push_back(path);
      }
    }
    return dos::kErrNone;
  }
};

}  // namespace

int WalkFolder(const std::string& base, std::string_view pattern, bool recurse,
               WalkResult& result) {
  Walker walker;
  walker.pattern = base::AsciiUpper(pattern);
  walker.recurse = recurse;
  walker.result = &result;
  return walker.Visit(base, {});
}

}  // namespace archive
