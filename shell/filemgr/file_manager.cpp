/*
 * Runs the file manager from start to result. Enter copies the shell's settings into a fresh
 * FileManagerState, InitPanes does the first reading, and RunMainLoop works on that state until it
 * ends. The list is freed before the chosen path and the result are handed back.
 */
#include "shell/filemgr/file_manager.h"

#include "shell/filemgr/file_manager_state.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/screen/main_loop.h"
#include "shell/filemgr/screen/panes.h"
#include "shell/filemgr/view/associations.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_state.h"
#include "tui/path.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using menu::shell;

bool HasDrive(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

void Enter(FileManagerState& fm) {
  fm.editorPath = EditorPath(ReadAssociations(shell.startDir));
  PaneState& pane = fm.pane;
  pane.detailView = true;
  pane.columns = 1;
  pane.dualPane = shell.paneLayout == 1 || shell.paneLayout == 2;
  pane.activePane = shell.paneLayout == 2 ? 1 : 0;
  pane.currentPath = tui::AddBackslash(shell.fileManagerPath);
  pane.pattern = "*.*";
  if (!HasDrive(shell.panePath[0]) || !HasDrive(shell.panePath[1])) {
    for (int k = 0; k < 2; ++k) shell.panePath[k] = shell.paneDir[k] = "C:\\";
    shell.paneLayout = 0;
    pane.dualPane = false;
    pane.activePane = 0;
  }
  // With two panes the active pane's own path replaces the one set from fileManagerPath.
  if (pane.dualPane) pane.currentPath = shell.panePath[pane.activePane];
  tui::windows.deskFore = shell.deskFore;
  tui::windows.deskBack = shell.deskBack;
  tui::windows.deskChar = shell.deskChar;
}

}  // namespace

uint16_t FileManager(std::string& chosen) {
  FileManagerState fm;
  fm.list.entries.reserve(2 * kPassLimit);
  Enter(fm);
  InitPanes(fm);
  // `chosen` is left as it was here.
  if (fm.list.outOfMemory) return kNoMemory;
  RunMainLoop(fm);
  FreeDirList(fm.list);
  chosen = fm.chosen;
  return fm.result;
}

bool RunFileManager() {
  std::string chosen;
  return FileManager(chosen) == kHandOff;
}

}  // namespace filemgr
