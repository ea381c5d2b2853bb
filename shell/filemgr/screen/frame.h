// The file manager's screen around the entries: the title row, the desktop
// beside a single pane, the pane box with its scroll line, the command bar.
#pragma once

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

constexpr const char* kCommandBar =
    "F1 Help    File    DOS    View    Output    TAB    PaneL    Archive    EXtract";

// The screen of the active pane.
void DrawFrame(const PaneState& pane);
// The right frame line plain, without the scroll line (an inactive pane).
void DrawPlainRightFrame(const PaneState& pane);
void DrawCommandBar();

}  // namespace filemgr
