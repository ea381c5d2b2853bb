// "arj x" and "arj e" through the adapter. Debian's arj is never trusted to
// keep names inside the target:
//   - the archive's headers are read first; an archive any of whose members
//     has an unsafe name (control characters, "..", an absolute path, a
//     drive) or is a link or other special file is refused whole, before arj
//     runs (arj would write "a/../../x" above the target, and never finish on
//     some such names);
//   - the archive is tested ("arj t"): a damaged archive changes nothing;
//   - arj writes only into a fresh private folder inside the target; members
//     whose names begin with "." (on which Debian's arj never finishes) are
//     unpacked one by one under an explicit output name;
//   - every file that came out is checked against its header (size and CRC);
//     only when all are whole are they moved into place, through folders
//     opened without following links. An existing file is replaced (with -y,
//     or by a newer member with -u and -f) only by a whole new one that is on
//     the disk, so that a full disk or a kill leaves the old file.
// Names on the command line are matched as DOS names (8.3 names, aliases,
// patterns, without regard to case) and handed to arj as the exact stored
// names.
#pragma once

#include <string>

#include "tools/arj/arj_command.h"

namespace arj {

int RunExtract(const ArjCommand& cmd, const std::string& archivePath);

}  // namespace arj
