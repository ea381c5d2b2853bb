// The files of an archive as the archive-files program hands them to the
// shell: for each file its size and its path parts, every field ended by a
// NUL byte and each file by an empty field, so that no member name, whatever
// bytes it holds, can pass for another record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/menu/archive/archive_members.h"

namespace menu {

std::string FormatMemberList(const std::vector<ArchiveFileMember>& files);
// False for a text that is no such list.
bool ParseMemberList(std::string_view text, std::vector<ArchiveFileMember>& files);

}  // namespace menu
