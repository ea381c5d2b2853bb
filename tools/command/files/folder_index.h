// The entries of one host folder, read once, for finding which existing
// entry a new host name would meet (COPY into a folder, REN with
// wildcards).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/dos/names.h"

namespace command {

struct FolderIndex {
  std::string hostFolder;
  std::vector<dos::NameEntry> names;
  bool loaded = false;
};

// The host name of the entry that hostName stands for in the folder: the
// same host name, else one equal without regard to case, else (for a name
// that is a valid 8.3 name) the entry with that DOS name; empty when none.
std::string ExistingHostName(FolderIndex& index, std::string_view hostName);

// Records a name made in the folder after it was read.
void AddToIndex(FolderIndex& index, std::string_view hostName);

}  // namespace command
