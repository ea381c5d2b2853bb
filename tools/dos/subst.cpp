// SUBST: on this system every drive is a host folder of the drive map, so
// SUBST lists the map; drives are added or removed in the map itself
// (TAMBRIL_DRIVES), which a running session does not change.
//
//   SUBST
#include "host/dos/drive/drives.h"
#include "tools/dos/tool_support.h"

namespace dostools {
namespace {

constexpr char kCannotChange[] =
    "SUBST cannot change drives here: drives are host folders set by TAMBRIL_DRIVES";

}  // namespace

int SubstCommand(const ToolCall& call) {
  command::Arguments args = ReadArguments(call.tail);
  if (!args.params.empty() || !args.switches.empty()) {
    SayLine(call, kCannotChange);
    return 1;
  }
  for (int drive = 0; drive < dos::kDriveCount; ++drive) {
    if (!dos::DriveMapped(drive)) continue;
    SayLine(call, std::string(1, dos::DriveLetter(drive)) + ":\\: => " + dos::DriveRoot(drive));
  }
  return 0;
}

}  // namespace dostools
