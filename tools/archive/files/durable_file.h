// Writing a file so that a crash, a kill or a full disk never leaves a
// half-written file in place of a good one: the new contents go to a
// temporary file in the same folder, are flushed to the disk and then
// renamed over the old name, and the folder itself is flushed.
#pragma once

#include <sys/types.h>

#include <string>

namespace archive {

// Creates an empty temporary file beside finalPath (same folder, so the
// rename stays on one file system) and registers it for removal on a fatal
// signal. Returns the open descriptor, or -1 with errno set.
int CreateTempBeside(const std::string& finalPath, std::string& tempPath);

// Gives the temporary file the mode the final file should have: the old
// file's when there is one, else 0666 less the umask.
void SetFinalMode(int fd, const std::string& finalPath);

// fsync, close, rename over finalPath, fsync of the folder. Closes fd in every
// case; on failure the temporary file is removed. Returns 0 or an errno value.
int CommitTemp(int fd, const std::string& tempPath, const std::string& finalPath);

// Closes and removes a temporary file that is not wanted.
void DiscardTemp(int fd, const std::string& tempPath);

// Flushes a folder's entries (after a rename or an unlink in it).
int SyncFolder(const std::string& folder);

// Flushes an existing file to the disk. Returns 0 or an errno value.
int SyncExisting(const std::string& path);

// The folder part of a host path ("/" for a file at the root, "." for none).
std::string FolderOf(const std::string& path);
// The last component of a host path.
std::string BaseNameOf(const std::string& path);

}  // namespace archive
