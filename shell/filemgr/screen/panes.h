// One pane or two: reading both at entry, switching the active pane, and
// switching between single-pane and dual-pane mode.
#pragma once

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// The inactive pane first (drawn once, without highlight or scroll line),
// then the active one; the settings are written.
void InitPanes(FileManagerState& fm);
// Draws the inactive pane again from its own reading (after a copy put
// files there), then the active one.
void RereadBothPanes(FileManagerState& fm);
// TAB in dual-pane mode: the other pane becomes active. An empty new list
// opens the DOS prompt.
void SwitchPane(FileManagerState& fm);
// Alt-P.
void SwitchPaneMode(FileManagerState& fm);

// The other pane's directory without its trailing "\".
std::string OtherPaneDir(const FileManagerState& fm);

}  // namespace filemgr
