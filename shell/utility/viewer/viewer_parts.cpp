#include "shell/utility/viewer/viewer_parts.h"

#include <string>

#include "shell/menu/shell_parts.h"
#include "shell/utility/search/finder.h"
#include "shell/utility/viewer/viewer.h"

namespace utility {

void AttachViewerParts() {
  menu::shellParts.viewDocument = [](const std::string& path, const std::string& name) {
    ViewDocument(path, name);
  };
  menu::shellParts.findUnusedArchives = FindUnusedArchives;
}

}  // namespace utility
