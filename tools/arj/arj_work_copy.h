// Changing an ARJ archive the safe way: arj works on a copy in a private
// folder beside the archive; only when it succeeded is the copy flushed to
// the disk and renamed over the archive (the folder flushed too). A failure,
// a full disk or a kill leaves the old archive as it was.
#pragma once

#include <functional>
#include <string>

#include "tools/arj/arj_temp_folder.h"

namespace arj {

// run(workArchive, temp) does arj's work on workArchive (a copy of the
// archive, or a path not made yet for a new one) and returns arj's exit code;
// 0 and 1 (a warning) count as success. Returns the exit code, or 5 when the
// result could not be put in place.
int ChangeThroughCopy(const std::string& archivePath,
                      const std::function<int(const std::string&, const TempFolder&)>& run);

}  // namespace arj
