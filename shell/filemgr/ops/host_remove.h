// The host side of deleting and renaming files: nothing here follows a
// symbolic link; a link is renamed or removed as a link. Trees go through
// command::RemoveHostTree (tools/command/files/tree_removal.h).
#pragma once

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

}  // namespace filemgr
