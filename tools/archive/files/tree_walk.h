// A walk over a host folder for packing: the files whose DOS names match an
// 8.3 pattern, and with recursion every folder below. Symbolic links are
// never followed (they are reported, not packed), devices, pipes and sockets
// are skipped, and no folder is entered twice.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace archive {

struct WalkEntry {
  std::string hostPath;               // full host path
  std::vector<std::string> relParts;  // host names below the walk's base folder
  std::string dosName;                // DOS name of the entry in its folder
  struct stat st = {};                // of the entry itself (lstat)
};

struct WalkResult {
  std::vector<WalkEntry> files;
  std::vector<WalkEntry> folders;       // below the base, parents before children
  std::vector<WalkEntry> links;         // symbolic links met on the way
  std::vector<std::string> unreadable;  // folders that could not be read
};

// Walks base. pattern is an 8.3 pattern ("*.*", "*.TXT") for the files.
// Returns 0 or the DOS error of reading base itself.
int WalkFolder(const std::string& base, std::string_view pattern, bool recurse, WalkResult& result);

}  // namespace archive
