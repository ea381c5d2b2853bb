// The files a ZIP or ARJ archive holds, read from its directory without
// unpacking anything, for the shell's check before it deletes an archive
// for good. A program of its own, so that the shell itself carries no
// archive library:
//
//   arcfiles ZIP|ARJ ARCHIVE OUTPUT
//
// ARCHIVE and OUTPUT are host paths; OUTPUT gets the member list (member_list.h).
// Exit code 0 when the list was written, 1 when the archive cannot be read,
// is damaged or secured, or holds a member that would not be unpacked (a
// name leading out of the folder, a link), 2 for a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/menu/archive/member_list.h"
#include "tools/archive/members/member_path.h"
#include "tools/archive/zip/zip_members.h"
#include "tools/arj/arj_headers.h"

namespace {

bool ReadZipFiles(const std::string& hostPath, std::vector<menu::ArchiveFileMember>& files) {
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

bool ReadArjFiles(const std::string& hostPath, std::vector<menu::ArchiveFileMember>& files) {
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

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string kind = argv[1];
  if (kind != "ZIP" && kind != "ARJ") return 2;
  std::vector<menu::ArchiveFileMember> files;
  bool read = kind == "ZIP" ? ReadZipFiles(argv[2], files) : ReadArjFiles(argv[2], files);
  if (!read) return 1;
  std::string list = menu::FormatMemberList(files);
  FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) return 1;
  bool written = std::fwrite(list.data(), 1, list.size(), out) == list.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
