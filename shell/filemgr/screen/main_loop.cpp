/*
 * Runs the file manager one key at a time. NextKey turns a key press or mouse click into a key
 * code, file commands pass through FileKey first, and HandleKey carries out the key that results.
 * The handlers share one FileManagerState and end the loop through its leave flag; Enter on a file
 * sets that flag provisionally, until PickFile decides whether to stay. What is to be run is left
 * in the global shell state, in runKind, command and runDir.
 */
#include "shell/filemgr/screen/main_loop.h"

#include "host/program.h"
#include "shell/filemgr/archive/archive_list.h"
#include "shell/filemgr/pane/navigation.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "shell/filemgr/screen/file_keys.h"
#include "shell/filemgr/screen/frame.h"
#include "shell/filemgr/screen/mouse_key.h"
#include "shell/filemgr/screen/panes.h"
#include "shell/filemgr/view/view_file.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tui/path.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using menu::shell;
using menu::shellParts;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void EnterDirectory(FileManagerState& fm, const std::string& name) {
  std::string path = name == ".." ? tui::ParentPath(fm.pane.currentPath)
                                  : tui::ListSubPath(fm.pane.currentPath, name);
  // With an empty path the pane and the saved settings stay as they are.
  if (path.empty()) return;
  fm.pane.currentPath = path;
  RereadPane(fm.pane, fm.list);
  menu::WriteSettings();
}

void OnEnter(FileManagerState& fm) {
  if (fm.list.Empty()) return;
  // Marked files take precedence: Enter then acts on the selection even with the highlight on a
  // directory.
  if (!fm.list.marked && CurrentIsDirectory(fm.pane, fm.list)) {
    EnterDirectory(fm, EntryFileName(fm.list, fm.pane.current));
    return;
  }
  fm.leave = true;
  fm.chosen = fm.pane.currentPath + EntryFileName(fm.list, fm.pane.current);
}

// A file without extension that the host can run counts as a program.
bool IsHostProgram(const FileManagerState& fm, const std::string& name) {
  if (name.find('.') != std::string::npos) return false;
  std::string found;
  // The path found must be this very entry, so a program of the same name found elsewhere does not
  // count.
  return host::FindProgram(DirForm(fm.pane.currentPath), name, found) == 0 &&
         found == fm.pane.currentPath + name;
}

// Enter on a file: a program is run, an archive listed, anything else
// viewed through the associations.
void PickFile(FileManagerState& fm) {
  // OnEnter has set the flag; it is cleared here so that the loop goes on unless one of the
  // branches sets it again.
  fm.leave = false;
  shell.runDir = DirForm(fm.pane.currentPath);
  std::string name = EntryFileName(fm.list, fm.pane.current);
  shell.command = name;
  // The current entry can be a directory here, because OnEnter opens one only when nothing is
  // marked.
  bool directory = CurrentIsDirectory(fm.pane, fm.list);
  if (Contains(name, ".BAT") || Contains(name, ".COM") || Contains(name, ".EXE") ||
      (!directory && IsHostProgram(fm, name))) {
    shell.runKind = "0";
    fm.leave = true;
  } else if (Contains(name, ".ZIP") || Contains(name, ".ARJ")) {
    shell.runName = name;
    ArchiveList(fm.pane.currentPath + name, DirForm(fm.pane.currentPath));
    // Only these two values of runKind, after the archive list, end the file manager; otherwise it
    // stays and the command bar is drawn again.
    fm.leave = shell.runKind == "RUNZIP" || shell.runKind == "RUNARJ";
    if (!fm.leave) DrawCommandBar();
  } else {
    ViewFile(fm);
    if (!fm.leave) DrawCommandBar();
  }
}

void ShowManual() {
  if (shellParts.viewDocument) {
    shellParts.viewDocument(menu::JoinDir(shell.startDir, "TAMBRIL.DOC"), "TAMBRIL.DOC");
  }
  DrawCommandBar();
  tui::MouseMoveTo(5, 25);
}

void ViewCurrent(FileManagerState& fm) {
  if (!fm.list.Empty() && !CurrentIsDirectory(fm.pane, fm.list) && shellParts.viewDocument) {
    std::string name = EntryFileName(fm.list, fm.pane.current);
    shellParts.viewDocument(fm.pane.currentPath + name, name);
  }
  DrawCommandBar();
  tui::MouseMoveTo(29, 25);
}

void ShowOutput() {
  menu::ShowOutputScreen();
  tui::MouseMoveTo(38, 25);
}

void Sort(FileManagerState& fm, uint8_t mode) {
  shell.sortMode = mode;
  if (!fm.list.Empty()) ShowFromTop(fm.pane, fm.list);
}

uint8_t NextKey(FileManagerState& fm) {
  uint8_t key = tui::WaitKey(fm.repeat);
  // A key of 0 can come with a mouse button: button 2 works as Esc, button 1 is translated by its
  // position.
  if (key == 0 && tui::input.mouseButton == 2) return tui::kKeyEsc;
  if (key == 0 && tui::input.mouseButton == 1) return MouseKey(fm);
  return key;
}

}  // namespace

void HandleKey(FileManagerState& fm, uint8_t key) {
  PaneState& pane = fm.pane;
  switch (key) {
    case tui::kKeyDown:
      return MoveDown(pane, fm.list);
    case tui::kKeyUp:
      return MoveUp(pane, fm.list);
    case tui::kKeyRight:
      return MoveRight(pane, fm.list);
    case tui::kKeyLeft:
      return MoveLeft(pane, fm.list);
    case tui::kKeyHome:
      return MoveHome(pane, fm.list);
    case tui::kKeyEnd:
      return MoveEnd(pane, fm.list);
    case tui::kKeyPgUp:
      return PageUp(pane, fm.list);
    case tui::kKeyPgDn:
      return PageDown(pane, fm.list);
    case tui::kKeyTab:
      // In single-pane mode Tab changes the view of a list with entries; in all other cases it
      // goes to SwitchPane.
      if (!pane.dualPane && !fm.list.Empty()) return SwitchView(pane, fm.list);
      return SwitchPane(fm);
    case tui::kKeyAltP:
      return SwitchPaneMode(fm);
    case tui::kKeyAltN:
      return Sort(fm, 2);
    case tui::kKeyAltE:
      return Sort(fm, 3);
    case tui::kKeyAltS:
      return Sort(fm, 4);
    case tui::kKeyAltT:
      return Sort(fm, 5);
    case tui::kKeyAltD:
      return DosCommand(fm);
    case tui::kKeyAltV:
      return ViewCurrent(fm);
    case tui::kKeyF1:
      return ShowManual();
    case tui::kKeyAltO:
      return ShowOutput();
    case tui::kKeyEnter:
      return OnEnter(fm);
    case tui::kKeyEsc:
      fm.leave = true;
      fm.result = kLeftWithEsc;
      fm.chosen.clear();
      shell.commandCode = 0;
      return;
    default:
      return;
  }
}

void RunMainLoop(FileManagerState& fm) {
  DrawCommandBar();
  fm.list.markedCount = 0;
  fm.list.markedSize = 0;
  fm.list.marked = false;
  fm.pane.selectionPattern = "*.*";
  fm.redraw = false;
  do {
    // ViewFile asks for this after an associated player has used the DOS screen; the painting is
    // done before the next key is read.
    if (fm.redraw) {
      DrawCommandBar();
      tui::SetBorder(7);
      DrawFrame(fm.pane);
      if (!fm.list.Empty()) ShowFromTop(fm.pane, fm.list);
      fm.redraw = false;
    }
    uint8_t key = NextKey(fm);
    // The key that FileKey returns replaces the one pressed, both for HandleKey and for the tests
    // below.
    if (IsFileKey(key)) key = FileKey(fm, key);
    HandleKey(fm, key);
    if (fm.leave && (key == tui::kKeyAltD || key == tui::kKeyF3)) {
      shell.runDir = DirForm(fm.pane.currentPath);
    }
    // Must run before the loop's own test, since PickFile can clear the leave flag and keep the
    // file manager open.
    if (fm.leave && key == tui::kKeyEnter && fm.result == kHandOff) PickFile(fm);
  } while (!fm.leave);
  // Two panes with pane 1 active give 2, with pane 0 active 1; a single pane gives 0, which
  // SwitchPaneMode later tests for.
  shell.paneLayout = !fm.pane.dualPane ? 0 : fm.pane.activePane == 0 ? 1 : 2;
}

}  // namespace filemgr
