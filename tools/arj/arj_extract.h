// "arj x" and "arj e" through the adapter. Before arj writes anything:
//   - the archive is tested ("arj t"): a damaged archive changes nothing;
//   - members whose names leave the target folder ("..", absolute paths,
//     drive letters), links and other special files, and members whose path
//     in the target runs through an existing symbolic link are refused, each
//     with a message, and excluded from arj's run;
//   - members whose output name begins with "." (on which Debian's arj never
//     finishes) are unpacked one by one under an explicit output name.
// Names on the command line are matched as DOS names (8.3 names, aliases,
// patterns, without regard to case) and handed to arj as the exact stored
// names.
#pragma once

#include <string>

#include "tools/arj/arj_command.h"

namespace arj {

int RunExtract(const ArjCommand& cmd, const std::string& archivePath);

}  // namespace arj
