/*
 * Gets an archive's file list from a separate program and later compares such a list with the
 * disk. The list travels through a temporary file that is created here, filled by the other
 * program, parsed by ParseMemberList and removed again.
 */
#include "shell/menu/archive/archive_members.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dos/path.h"
#include "host/files/whole_file.h"
#include "host/program.h"
#include "shell/menu/archive/member_list.h"

namespace menu {
bool ReadArchiveFiles(const std::string& dosArchive, ArchiveKind kind,
                      std::vector<ArchiveFileMember>& files) {
  files.clear();
  std::string hostPath;
  if (dos::ResolvePath(dosArchive, hostPath, true) != 0) return false;
  const char* tmp = std::getenv("TMPDIR");
  std::string list =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tambril-members-XXXXXX";
  std::string programs = host::ProgramFolder();
  if (programs.empty()) return false;
  // mkstemp replaces the X characters in place, so from here on list holds the real file name.
  int fd = mkstemp(list.data());
  if (fd < 0) return false;
  close(fd);
  // The archive library lives in a program of its own, started only here.
  int exitCode = 1;
  int error = host::RunProgram(programs + "/arcfiles",
                               {kind == ArchiveKind::kZip ? "ZIP" : "ARJ", hostPath, list},
                               host::ScreenUse::kSharedScreen, exitCode);
  std::string text;
  bool read = error == 0 && exitCode == 0 && host::ReadWholeFile(list, text) &&
              ParseMemberList(text, files);
  // Runs after success and failure alike, so that no list file stays behind.
  unlink(list.c_str());
  // The parser may have stored some records before it met a bad one; the caller must not take them
  // for the whole archive.
  if (!read) files.clear();
  return read;
}

uint64_t TotalSize(const std::vector<ArchiveFileMember>& files) {
  uint64_t total = 0;
  for (const ArchiveFileMember& f : files) total += f.size;
  return total;
}

bool FilesUnpacked(const std::string& dosFolder, const std::vector<ArchiveFileMember>& files) {
  std::string hostFolder;
  if (dos::ResolvePath(dosFolder, hostFolder, true) != 0) return false;
  for (const ArchiveFileMember& f : files) {
    // The archivers unpack under the stored names, which are host names.
    std::string path = hostFolder;
    for (const std::string& part : f.parts) path += "/" + part;
    struct stat info;
    // lstat does not follow a link at the end of the path, so a symbolic link in a file's place
    // counts as not unpacked.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (static_cast<uint64_t>(info.st_size) != f.size) return false;
  }
  return true;
}

}  // namespace menu
