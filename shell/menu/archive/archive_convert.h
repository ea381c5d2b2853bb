// Turning a removed archived entry back into a plain directory (Alt-C of the
// remove dialog): its archive is unpacked into runDir\runName for good, and
// deleted only once every file it holds stands there at its size.
#pragma once

namespace menu {

// Works on the handoff fields (`runKind`, `runDir`, `runName`); refuses with
// a message, keeping the archive, when it is damaged, when the drive lacks
// room for its files or when they were not all unpacked. Ends in `startDir`
// with `runKind` "0".
void ConvertArchivedEntry();

}  // namespace menu
