// Writing a file whole from one or more sources, so that a failure on the
// way (a full disk, a read error, Ctrl-C) leaves the old target as it was:
// the data goes to a new file beside the target, is flushed to the disk and
// only then takes the target's place.
#pragma once

#include <string>
#include <vector>

namespace command {

// Returned instead of a DOS error when Ctrl-C stopped the copy; nothing of
// it is left behind.
constexpr int kCopyInterrupted = -1;

struct CopySource {
  std::string hostPath;      // a host file, or empty when fd is given
  int fd = -1;               // an input stream (the console)
  bool stopAtCtrlZ = false;  // text ends at the first Ctrl-Z
};

struct CopyOptions {
  bool keepTime = false;       // the first source's modification time
  bool keepMode = false;       // the first source's permissions (a move)
  bool clearReadOnly = false;  // with keepMode: the owner may write the copy
};

// A file written aside and not yet in its target's place.
struct AsideFile {
  int fd = -1;
  std::string tempPath;
  std::string targetHost;
};

// Writes the sources one after another into a new file beside targetHost.
// Without keepMode the file gets the permissions of the target it replaces,
// else the usual ones. Returns 0, the DOS error or kCopyInterrupted; on
// failure nothing is left behind.
int WriteAside(const std::vector<CopySource>& sources, const std::string& targetHost,
               const CopyOptions& options, AsideFile& aside);
// Flushes the file to the disk and renames it over its target. On failure
// the file written aside is removed. Returns 0 or the DOS error.
int CommitAside(AsideFile& aside);
// For files flushed together (copy_queue.h): closes the file written aside,
// and after the flush renames it over its target. Each returns 0 or the DOS
// error; on failure the caller discards the file.
int CloseAside(AsideFile& aside);
int PlaceAside(AsideFile& aside);
// Removes a file written aside that is not wanted.
void DiscardAside(AsideFile& aside);

// WriteAside and CommitAside.
int WriteFileFrom(const std::vector<CopySource>& sources, const std::string& targetHost,
                  const CopyOptions& options);
int WriteFileFrom(const std::vector<CopySource>& sources, const std::string& targetHost,
                  bool keepTime);

// Reads the sources to their end and writes them to an open descriptor (a
// device). Returns 0, the DOS error or kCopyInterrupted.
int StreamFilesTo(const std::vector<CopySource>& sources, int fd);

// True when both host paths name the same existing file.
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace command
