// The files an archive holds, read from its directory without unpacking
// anything, and whether they all stand unpacked in a folder: the check that
// must pass before an archive is deleted for good.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace menu {

struct ArchiveFileMember {
  std::vector<std::string> parts;  // folders below the target, then the name (host names)
  uint64_t size = 0;
};

enum class ArchiveKind { kZip, kArj };

// The files of the archive at a DOS path. False when it cannot be read, is
// damaged, is a secured ARJ archive or holds a member that would not be
// unpacked (a name leading out of the folder, a link).
bool ReadArchiveFiles(const std::string& dosArchive, ArchiveKind kind,
                      std::vector<ArchiveFileMember>& files);

uint64_t TotalSize(const std::vector<ArchiveFileMember>& files);

// True when every file stands below the DOS folder as a plain file of its
// size.
bool FilesUnpacked(const std::string& dosFolder, const std::vector<ArchiveFileMember>& files);

}  // namespace menu
