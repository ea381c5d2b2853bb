/*
 * Stores the viewer and the archive finder as callbacks in the caller's table, which
 * AttachViewerParts changes in place.
 */
#include "shell/utility/viewer/viewer_parts.h"

#include <string>

#include "shell/utility/search/finder.h"
#include "shell/utility/viewer/viewer.h"

namespace utility {

void AttachViewerParts(menu::ShellParts& parts) {
  parts.viewDocument = [](const std::string& path, const std::string& name) {
    ViewDocument(path, name);
  };
  parts.findUnusedArchives = FindUnusedArchives;
}

}  // namespace utility
