// DOS names for the members of an archive: the names they will have in the
// DOS namespace once unpacked into an empty folder. Each folder of the
// archive is named as the DOS namespace names a host folder: a valid 8.3 name
// unique without regard to case keeps it in upper case, every other name gets
// its NAME~N.EXT alias.
#pragma once

#include <string>
#include <vector>

namespace archive {

// For each member path (parts: folders, then the name), the DOS name of every
// part. Folders implied by deeper members are named along with the members.
std::vector<std::vector<std::string>> DosNamesOfMembers(
    const std::vector<std::vector<std::string>>& members);

}  // namespace archive
