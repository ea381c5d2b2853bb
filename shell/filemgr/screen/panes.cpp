/*
 * One FileManagerState serves both panes: its list holds the entries of one pane at a time, and
 * the inactive pane stays on the screen only as a drawing. Code that fills both therefore reads
 * the inactive pane first and the active one last. The paths of both are kept in the shell state,
 * indexed by activePane, with 1 - activePane as the other pane.
 */
#include "shell/filemgr/screen/panes.h"

#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "shell/filemgr/screen/frame.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

// Leaves the active pane drawn as an inactive one: no highlight, a plain
// right frame line.
void LeaveDrawn(FileManagerState& fm) {
  DrawEntry(fm.pane, fm.list, fm.pane.current);
  DrawPlainRightFrame(fm.pane);
}

// Borrows fm.pane for the other pane and draws it, then frees the list and restores the active
// index and path for the caller's own read.
void ReadInactivePane(FileManagerState& fm) {
  int active = fm.pane.activePane;
  fm.pane.activePane = 1 - active;
  fm.pane.currentPath = menu::shell.panePath[fm.pane.activePane];
  ReadPane(fm.pane, fm.list);
  LeaveDrawn(fm);
  fm.pane.activePane = active;
  FreeDirList(fm.list);
  fm.pane.currentPath = menu::shell.panePath[active];
}

}  // namespace

std::string OtherPaneDir(const FileManagerState& fm) {
  return menu::shell.paneDir[1 - fm.pane.activePane];
}

void InitPanes(FileManagerState& fm) {
  if (fm.pane.dualPane) ReadInactivePane(fm);
  ReadPane(fm.pane, fm.list);
  menu::WriteSettings();
}

void RereadBothPanes(FileManagerState& fm) {
  if (fm.pane.dualPane) ReadInactivePane(fm);
  RereadPane(fm.pane, fm.list);
}

void SwitchPane(FileManagerState& fm) {
  // Must come before the switch, while pane and list still describe the pane being left.
  LeaveDrawn(fm);
  fm.pane.activePane = 1 - fm.pane.activePane;
  fm.pane.currentPath = menu::shell.panePath[fm.pane.activePane];
  RereadPane(fm.pane, fm.list);
  menu::WriteSettings();
  if (fm.list.Empty()) DosCommand(fm);
}

void SwitchPaneMode(FileManagerState& fm) {
  fm.pane.detailView = true;
  fm.pane.columns = 1;
  fm.pane.dualPane = !fm.pane.dualPane;
  // Layout 0 is the single pane, so on coming from there pane 0 becomes the active one.
  if (fm.pane.dualPane && menu::shell.paneLayout == 0) {
    menu::shell.paneLayout = 1;
    fm.pane.activePane = 0;
  }
  FreeDirList(fm.list);
  tui::FillDesk(1, 2, 80, 24);
  InitPanes(fm);
}

}  // namespace filemgr
