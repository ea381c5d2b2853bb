// What an archiver's exit code says about an unpack, for the archived runs:
// PKUNZIP and ARJ count 0 as done and 1 as done with a warning; their write
// errors (PKUNZIP 4, ARJ 5) are told from a damaged or foreign archive.
#pragma once

namespace menu {

enum class UnpackResult { kDone, kWriteError, kBadArchive };

// `exitCode` of PKUNZIP (or of ARJ when `arj`), -1 when it did not run;
// `driveWritable` whether the unpack directory's drive takes writes. A
// drive that refuses them explains any failure.
UnpackResult JudgeUnpack(int exitCode, bool arj, bool driveWritable);

}  // namespace menu
