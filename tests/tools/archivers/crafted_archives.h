// Archives no honest archiver writes, made for the tests: ZIP members with
// any stored name or a symbolic link's mode, ARJ archives with a member
// renamed or the main header's flags changed (their header CRCs made right
// again, so that only the content is hostile).
#pragma once

#include <string>
#include <vector>

namespace archivers_test {

struct CraftedMember {
  std::string name;
  std::string content;
  bool symlink = false;  // content is the link's target
};

// Writes a ZIP archive with exactly these members (deflated data).
bool WriteCraftedZip(const std::string& path, const std::vector<CraftedMember>& members);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The ARJ archive with member number index (from 0) renamed.
std::string RenameArjMember(const std::string& archive, size_t index, const std::string& name);
// The ARJ archive with flags added to its main header.
std::string SetArjMainFlags(const std::string& archive, unsigned char flags);

}  // namespace archivers_test
