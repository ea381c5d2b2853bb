// Moving the highlight and paging through the active pane: the arrow keys,
// Home, End, PgUp and PgDn. A key that cannot move does nothing.
#pragma once

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

void MoveDown(PaneState& pane, const DirList& list);
void MoveUp(PaneState& pane, const DirList& list);
void MoveRight(PaneState& pane, const DirList& list);
void MoveLeft(PaneState& pane, const DirList& list);
void MoveHome(PaneState& pane, const DirList& list);
void MoveEnd(PaneState& pane, const DirList& list);
void PageUp(PaneState& pane, const DirList& list);
void PageDown(PaneState& pane, const DirList& list);

// Detail view and four columns of names, keeping the highlight on the page.
void SwitchView(PaneState& pane, const DirList& list);

// Ins and Del: mark or unmark the current file and move on. False when the
// current entry cannot be marked (a directory, or a list of one entry).
bool MarkCurrent(PaneState& pane, DirList& list);
bool UnmarkCurrent(PaneState& pane, DirList& list);

}  // namespace filemgr
