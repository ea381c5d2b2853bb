/*
 * Passes an editing command to its dialog; adding and archiving come first because they need no
 * selected entry, while the others are reached only with a valid entry number.
 */
#include "shell/edit/edit_command.h"

#include "shell/edit/dialogs.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"

namespace edit {

void EditCommand(uint8_t commandCode, int entryNo) {
  using menu::shell;
  // An empty group has entryCount 0, so no entry number passes.
  bool hasEntry = entryNo >= 1 && entryNo <= menu::menuGroup.entryCount;
  switch (commandCode) {
    case menu::kCmdAdd:
      AddDialog();
      return;
    case menu::kCmdArchiveDir:
      ArchiveDirDialog();
      return;
    default:
      break;
  }
  // The other commands work on an entry; in an empty group they do nothing.
  if (!hasEntry) {
    shell.commandCode = 0;
    return;
  }
  switch (commandCode) {
    case menu::kCmdView:
      ViewDialog(entryNo);
      break;
    case menu::kCmdEdit:
      EditDialog(entryNo);
      break;
    case menu::kCmdRemove:
      RemoveDialog(entryNo);
      break;
    case menu::kCmdMove:
      MoveDialog(entryNo);
      break;
    default:
      shell.commandCode = 0;
      break;
  }
}

}  // namespace edit
