// Naming the entries of a real folder so that an alias stays with its file:
// the names that keep themselves first; then the aliases stored with the
// files (naming/alias_store.h); then, for the rest, the first number free of
// every name taken and of the aliases this session reserved for files that
// are gone, the older of two names that share an alias taking the lower
// number. An alias that could change when a neighbour comes or goes (it is
// shared with another name, needed a number above 1, or was given because of
// a twin that differs only in case) is stored when mayStore.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "host/dos/names.h"

namespace dos {

// hostNames: the folder's entries, sorted in byte order.
void NameFolderEntries(const std::string& folder, ino_t folderInode, bool mayStore,
                       const std::vector<std::string>& hostNames, std::vector<NameEntry>& out);

}  // namespace dos
