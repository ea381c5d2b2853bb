// The dialogs of the editing commands, one file each; `selected` is the
// selected entry of the current group (from 1).
#pragma once

namespace edit {

void AddDialog();
void ViewDialog(int selected);
// The choice of group name, group swap or the entry itself.
void EditDialog(int selected);
void RemoveDialog(int selected);
void MoveDialog(int selected);
void ArchiveDirDialog();

}  // namespace edit
