/*
 * Builds the command lines for PKZIP and ARJ as plain strings, with their output sent to NUL;
 * running them is left to the caller.
 */
#include "shell/filemgr/pack/archive_job.h"

namespace filemgr {

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    bool switchLike = !name.empty() && (name[0] == '-' || name[0] == '!' || name[0] == '@');
    list += switchLike ? " .\\" + name : " " + name;
  }
  return list;
}

std::string TreeCommand(const ArchiveJob& job, const std::string& treePath) {
  if (job.type == ArchiveType::kZip) {
    return "pkzip -u -es -rp " + job.archive + " " + treePath + "\\*.*>NUL";
  }
  // treePath has no part here: ARJ packs from the current directory, so the caller must change
  // into the tree first.
  return "arj a -r -u -m4 " + job.archive + ">NUL";
}

std::string FilesCommand(const ArchiveJob& job, bool update) {
  std::string names = NameList(job.waiting);
  if (job.type == ArchiveType::kZip) {
    return (update ? "pkzip -u -es " : "pkzip  ") + job.archive + names + ">NUL";
  }
  return (update ? "arj a -m4 " : "arj A ") + job.archive + names + ">NUL";
}

}  // namespace filemgr
