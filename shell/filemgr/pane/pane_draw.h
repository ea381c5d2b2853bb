// Drawing the active pane's entries, its totals line and its path header.
#pragma once

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

// Where entry n stands on the page (meaningful when top <= n <= bottom).
int EntryRow(const PaneState& pane, int n);
int EntryCol(const PaneState& pane, int n);

// Entry n in its normal colours when it is on the page; then the totals.
void DrawEntry(const PaneState& pane, const DirList& list, int n);
// Entry n highlighted when it is on the page.
void DrawCurrentEntry(const PaneState& pane, const DirList& list, int n);
// Every entry of the page, the current one highlighted.
void DrawPage(const PaneState& pane, const DirList& list);
// The totals row: marked count and size, or the files and their size.
void DrawTotals(const PaneState& pane, const DirList& list);
// The marked count and size alone, as a copy shows its progress.
void DrawMarkedTotals(const PaneState& pane, const DirList& list);
// The current path in the top of the frame.
void DrawPathHeader(const PaneState& pane);

}  // namespace filemgr
