/*
 * Probes the drive for writing, then makes the missing folders on the way to a target, outermost
 * first.
 */
#include "shell/filemgr/copy/make_path.h"

#include "host/dos/dirs.h"
#include "shell/filemgr/dialogs/drive_probe.h"

namespace filemgr {

bool MakePath(const std::string& target) {
  size_t last = target.rfind('\\');
  if (last == std::string::npos) return true;
  std::string folder = target.substr(0, last + 1);
  if (!CheckDriveWritable(ProbeReport::kFull, "", folder)) return false;
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1)) {
    std::string level = folder.substr(0, at);
    if (!dos::DirExists(level)) dos::MakeDir(level);
  }
  return true;
}

}  // namespace filemgr
