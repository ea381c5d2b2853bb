#include "shell/main/attach_parts.h"

#include "shell/edit/edit_command.h"
#include "shell/utility/utility_menu.h"

namespace shellmain {

void AttachShellParts(menu::ShellParts& parts) {
  parts.editCommand = edit::EditCommand;
  parts.utilityMenu = utility::UtilityMenu;
  // Still to come, each attached here by its part: the file manager
  // (parts.fileManager), the finder of unused archives
  // (parts.findUnusedArchives) and the document viewer (parts.viewDocument).
}

}  // namespace shellmain
