/*
 * Accepts one to eight characters without a dot that pass the DOS short-name check, and words the
 * refusal otherwise.
 */
#include "shell/menu/archive/archive_name.h"

#include "host/dos/names.h"

namespace menu {

bool IsPlainArchiveName(std::string_view name) {
  return !name.empty() && name.size() <= 8 && name.find('.') == std::string_view::npos &&
         dos::IsValidShortName(name);
}

std::string ArchiveNameRefusal(std::string_view name) {
  return "Archive Name \"" + std::string(name) + "\" Is Not A DOS File Name";
}

}  // namespace menu
