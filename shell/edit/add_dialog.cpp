/*
 * Runs the entry form on empty fields and clears the command code whatever the outcome.
 */
#include "shell/edit/dialogs.h"
#include "shell/edit/entry_form.h"
#include "shell/menu/shell_state.h"

namespace edit {

void AddDialog() {
  EntryFields fields;
  EditUntilSavedOrEsc(kModeAdd, fields, menu::shell.entryNo);
  menu::shell.commandCode = 0;
}

}  // namespace edit
