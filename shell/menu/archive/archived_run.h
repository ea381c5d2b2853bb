// Programs kept packed in a ZIP or ARJ archive: unpacked into runDir\runName
// before their run, packed back (and the unpacked files removed) at the next
// menu step.
#pragma once

#include <string>

namespace menu {

// ".ZIP" for RUNZIP, ".ARJ" for RUNARJ, "" otherwise.
std::string ArchiveExtension(const std::string& runKind);
bool IsArchivedKind(const std::string& runKind);
// `runDir` joined with `runName`.
std::string UnpackDir();
// `runDir` joined with `runName` + the extension.
std::string ArchiveFile();

// The archive is there, not read-only, and the drive has more than three and
// a quarter times its size free; a refusal message otherwise.
bool CheckArchiveSpace();
// Unpacks the archive into the unpack directory (for good, and deleting the
// archive, when `commandCode` is 147). False, after a message that tells a
// drive that refuses writes from a bad archive, when the archiver failed;
// the start directory is then current again.
bool UnpackArchive();
// CheckArchiveSpace, UnpackArchive, then the program inside the unpack
// directory.
bool PrepareArchivedRun();
// After a run of an archived program: packs its directory back.
void RepackIfNeeded();

}  // namespace menu
