// The archivers' temporary files and folders (".tambril-...", hidden in DOS)
// carry the identity of the process that made them: its process id and its
// start time. A run killed with SIGKILL cannot remove its own; the next run
// of a tool in that folder removes every one whose maker is gone.
#pragma once

#include <string>

namespace archive {

// The beginning of this process's temporary names: ".tambril-<pid>-<start>-".
const std::string& TempPrefix();

// True for a temporary name of any archiver run, live or not.
bool IsTempName(const std::string& name);

// Removes the temporary files and folders in folder (not below it) whose
// maker no longer runs. Folders are removed with all they hold; links are
// never followed.
void RemoveLeftovers(const std::string& folder);
// The same in an open folder (the descriptor stays open).
void RemoveLeftoversIn(int folderFd);

}  // namespace archive
