/*
 * Shows the selected entry without editing and waits for a key or click; EntryForm leaves its
 * window open, so ViewDialog closes it.
 */
#include "shell/edit/dialogs.h"
#include "shell/edit/entry_form.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace edit {

void ViewDialog(int selected) {
  EntryFields fields = LoadEntryIntoForm(menu::menuGroup.entries[selected - 1]);
  EntryForm(kModeView, fields, selected);
  tui::WaitKey();
  tui::CloseWindow();
  menu::shell.commandCode = 0;
}

}  // namespace edit
