// "arj a", "u", "f" and "m" through the adapter. The adapter chooses the
// files itself, as DOS would (8.3 patterns without regard to case, "-r" for
// the folders below, hidden and system files only with "-a" or "-a1",
// folders as members with "-a1"), and hands arj the exact list; arj packs
// and the archive is changed through a work copy (arj_work_copy.h).
//
// Names that would be stored beginning with "." (files and folders at the
// top of the archive whose host names begin with a dot) are left out with a
// message: Debian's arj never finishes on them, neither when packing nor
// when the archive is later updated or unpacked. An archive that already
// holds such a member is refused for the same reason.
//
// "m" packs like "a" and removes the files itself once the new archive is in
// place: a file goes only when the archive holds a member of its path with
// its size and CRC; folders that end up empty go too.
#pragma once

#include <string>

#include "tools/arj/arj_command.h"

namespace arj {

int RunPack(const ArjCommand& cmd, const std::string& archivePath);

// "arj d": deleting members, through a work copy; names are matched as DOS
// names and handed on as the exact stored names.
int RunDelete(const ArjCommand& cmd, const std::string& archivePath);

}  // namespace arj
