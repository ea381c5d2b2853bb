#include "shell/menu/archive/archive_members.h"

#include <zip.h>

#include <filesystem>
#include <system_error>

#include "host/dos/path.h"
#include "tools/archive/members/member_path.h"
#include "tools/archive/zip/zip_members.h"
#include "tools/arj/arj_headers.h"

namespace menu {
namespace {

bool ReadZipFiles(const std::string& hostPath, std::vector<ArchiveFileMember>& files) {
  int error = 0;
  zip_t* za = zip_open(hostPath.c_str(), ZIP_RDONLY, &error);
  if (za == nullptr) return false;
  std::vector<archive::ZipMember> members;
  std::string why;
  bool ok = archive::ReadZipMembers(za, members, why);
  zip_discard(za);
  if (!ok) return false;
  for (const archive::ZipMember& m : members) {
    if (m.isFolder) continue;
    if (!m.refusal.empty() || m.isLink) return false;
    files.push_back({m.path.parts, m.size});
  }
  return true;
}

bool ReadArjFiles(const std::string& hostPath, std::vector<ArchiveFileMember>& files) {
  arj::ArjArchive archive;
  std::string why;
  if (!arj::ReadArjFile(hostPath, archive, why) || archive.Secured()) return false;
  for (const arj::ArjMember& m : archive.members) {
    if (m.IsFolder()) continue;
    archive::MemberPath path;
    if (!m.IsFile() || !archive::CheckMemberName(m.name, path).empty()) return false;
    if (path.isFolder) continue;
    files.push_back({path.parts, m.originalSize});
  }
  return true;
}

}  // namespace

bool ReadArchiveFiles(const std::string& dosArchive, ArchiveKind kind,
                      std::vector<ArchiveFileMember>& files) {
  files.clear();
  std::string hostPath;
  if (dos::ResolvePath(dosArchive, hostPath, true) != 0) return false;
  return kind == ArchiveKind::kZip ? ReadZipFiles(hostPath, files) : ReadArjFiles(hostPath, files);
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
    std::filesystem::path path(hostFolder);
    for (const std::string& part : f.parts) path /= part;
    std::error_code ec;
    auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    if (std::filesystem::file_size(path, ec) != f.size || ec) return false;
  }
  return true;
}

}  // namespace menu
