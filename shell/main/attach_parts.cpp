/*
 * Connects the shell's hook table to the editor, utility, viewer and file manager functions. The
 * viewer's calendar is set through a function of the viewer itself, so it does not pass through
 * the table.
 */
#include "shell/main/attach_parts.h"

#include "shell/edit/edit_command.h"
#include "shell/filemgr/file_manager.h"
#include "shell/utility/clock_windows.h"
#include "shell/utility/search/search.h"
#include "shell/utility/utility_menu.h"
#include "shell/utility/viewer/viewer.h"
#include "shell/utility/viewer/viewer_parts.h"

namespace shellmain {

void AttachShellParts(menu::ShellParts& parts) {
  parts.editCommand = edit::EditCommand;
  parts.utilityMenu = utility::UtilityMenu;
  utility::AttachViewerParts(parts);
  utility::SetViewerCalendar(utility::Calendar);
  parts.fileManager = filemgr::RunFileManager;
  parts.locateFile = utility::LocateFile;
  parts.searchAndCopy = utility::SearchAndCopy;
}

}  // namespace shellmain
