// The files a copy writes beside its target and renames into place
// (".tambril-copy-<pid>-<start>-<n>", hidden in DOS). A copy killed while it
// writes (SIGKILL, a crash, the power) leaves its file behind; the next copy
// into that folder removes every such file whose writer is gone. A writer
// holds a lock on its file while it has it open, and a file is removed only
// when its maker no longer runs and nobody holds that lock, so that the file
// of a running copy (also one of another process namespace) is never taken.
#pragma once

#include <sys/types.h>

#include <string>

namespace host {

// Creates a new, locked copy file in folder with the given mode (the umask
// does not apply), sweeping the folder's stale ones first (once per folder
// in a process). Returns the descriptor and sets path, or -1 with errno set.
int CreateCopyTemp(const std::string& folder, mode_t mode, std::string& path);

// Removes the copy files in folder (not below it) whose writers are gone;
// returns how many.
int SweepCopyTemps(const std::string& folder);

}  // namespace host
