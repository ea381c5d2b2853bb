// Archives as folders: Enter on a ZIP or ARJ file lists its members; a
// program member is then run straight out of the archive (the shell unpacks
// it for the run and packs it back afterwards), any other member is shown.
#pragma once

#include <string>

namespace filemgr {

// ".ZIP", ".ARJ" or "" for a file name (by its extension).
std::string ArchiveType(const std::string& fileName);

// The member list of `archivePath`; `command` holds the archive's file name
// and `runDir` its directory. On return `runKind` is "RUNZIP" or "RUNARJ"
// when a program member was picked (`command` then runs it), else
// unchanged or "0". The current directory is `paneDir` again afterwards.
void ArchiveList(const std::string& archivePath, const std::string& paneDir);

}  // namespace filemgr
