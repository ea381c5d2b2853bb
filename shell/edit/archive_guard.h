// A program directory made into an archived entry is packed with its files
// moved into the archive ("pkzip -m"): a folder whose loss would take more
// than a program with it is refused.
#pragma once

#include <string>

namespace edit {

// Why `folder` (runDir joined with runName) must not be packed into an
// archive in `runDir`; "" when it may. Refused: a drive root; a folder that
// is or holds the shell's home directory (`startDir`) or its work
// directory; one that holds the user's home folder (HOME); an archive
// directory that cannot be written.
std::string ArchiveFolderRefusal(const std::string& runDir, const std::string& folder,
                                 const std::string& startDir);

}  // namespace edit
