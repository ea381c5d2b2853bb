// One Alt-A: which archiver, which archive, and the file names waiting to
// be handed to it (six a run).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filemgr {

enum class ArchiveType { kZip, kArj };

struct ArchiveJob {
  ArchiveType type = ArchiveType::kZip;
  std::string archive;               // full DOS path with its extension
  std::vector<std::string> waiting;  // DOS names in the current directory
  size_t batch = 6;                  // names a run of the archiver takes

  const char* Extension() const { return type == ArchiveType::kZip ? ".ZIP" : ".ARJ"; }
};

// Names as an archiver takes them: " " + each, a name that an archiver
// would read as a switch or a list file ("-", "!", "@" first) given as
// ".\" + name. Nothing is ever cut.
std::string NameList(const std::vector<std::string>& names);

// The command lines of the archivers: a tree packed from its own folder
// (ZIP from the pane's directory with the tree's path), files added with
// an update (`update`: "-u -es" and "a -m4") or plainly (the last few).
std::string TreeCommand(const ArchiveJob& job, const std::string& treePath);
std::string FilesCommand(const ArchiveJob& job, bool update);

}  // namespace filemgr
