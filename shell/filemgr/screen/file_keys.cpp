/*
 * Sends the file-operation keys to the code that carries them out and refreshes the pane
 * afterwards. FileKey first trades Alt-F for the key chosen in the menu, then runs the matching
 * case. Most operations return whether the pane must be read again. The returned key drives what
 * follows: Ins and Del turn into Down after a successful call, and a menu choice without a case
 * here, such as Alt-N, is passed on to the main loop.
 */
#include "shell/filemgr/screen/file_keys.h"

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "shell/filemgr/archive/extract_archive.h"
#include "shell/filemgr/copy/copy_move.h"
#include "shell/filemgr/ops/delete_entries.h"
#include "shell/filemgr/ops/rename_entry.h"
#include "shell/filemgr/ops/set_attributes.h"
#include "shell/filemgr/pack/create_archive.h"
#include "shell/filemgr/pane/navigation.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/prompt/make_directory.h"
#include "shell/filemgr/screen/file_system_menu.h"
#include "shell/filemgr/screen/frame.h"
#include "shell/filemgr/screen/panes.h"
#include "shell/filemgr/select/files_selection.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tui/input.h"

namespace filemgr {
namespace {

using menu::shell;
using menu::shellParts;

// F3: the current file opened with the editor; the file manager ends so
// that the launcher runs it.
void EditCurrent(FileManagerState& fm) {
  // Directories come first in the list, so a number up to directoryCount is not a file to edit.
  if (fm.list.Empty() || fm.pane.current <= fm.list.directoryCount) return;
  std::string name = EntryFileName(fm.list, fm.pane.current);
  uint8_t attr = 0;
  if (dos::GetAttr(fm.pane.currentPath + name, attr) != 0) return;
  // Hidden and system files are not opened, nor is a file whose attributes cannot be read.
  if (attr & (dos::kAttrHidden | dos::kAttrSystem)) return;
  shell.command = fm.editorPath + " " + name;
  shell.runKind = "EDIT";
  fm.leave = true;
}

// Results other than these two leave the panes as they are. kCopyToTop shows the list in memory
// from its first entry without reading the disk again.
void AfterCopy(FileManagerState& fm, int result) {
  if (result == kCopyReread) {
    RereadBothPanes(fm);
  } else if (result == kCopyToTop) {
    fm.pane.top = fm.pane.current = 1;
    RecomputeBottom(fm.pane, fm.list);
    DrawPage(fm.pane, fm.list);
  }
}

// Needs a path that is not empty and begins with its drive letter.
char CurrentDriveLetter(const FileManagerState& fm) { return fm.pane.currentPath[0]; }

}  // namespace

bool IsFileKey(uint8_t key) {
  switch (key) {
    case '+':
    case '-':
    case tui::kKeyAltA:
    case tui::kKeyAltF:
    case tui::kKeyAltX:
    case tui::kKeyIns:
    case tui::kKeyDel:
      return true;
    default:
      // The range relies on F2 to F10 having consecutive codes. A key added to FileKey has to be
      // accepted here as well.
      return key >= tui::kKeyF2 && key <= tui::kKeyF10;
  }
}

uint8_t FileKey(FileManagerState& fm, uint8_t key) {
  // A cancelled menu gives 0, which matches no case and is returned as it is.
  if (key == tui::kKeyAltF) key = FileSystemMenu();
  switch (key) {
    case '+':
    case '-':
      MarkByPattern(fm, key);
      break;
    case tui::kKeyAltA:
      if (CreateArchive(fm)) RereadPane(fm.pane, fm.list);
      break;
    case tui::kKeyAltX:
      if (ExtractArchive(fm.pane, fm.list)) RereadPane(fm.pane, fm.list);
      break;
    case tui::kKeyF2:
      // The part may not be installed; F2 then does nothing.
      if (shellParts.locateFile) shellParts.locateFile(CurrentDriveLetter(fm));
      break;
    case tui::kKeyF3:
      EditCurrent(fm);
      break;
    case tui::kKeyF4:
      if (SetAttributes(fm)) RereadPane(fm.pane, fm.list);
      break;
    case tui::kKeyF5:
      AfterCopy(fm, CopyMove(fm, CopyKind::kCopy));
      break;
    case tui::kKeyF6:
      if (RenameEntry(fm)) RereadPane(fm.pane, fm.list);
      break;
    case tui::kKeyF7:
      AfterCopy(fm, CopyMove(fm, CopyKind::kMove));
      break;
    case tui::kKeyF8:
      if (DeleteEntries(fm)) RereadPane(fm.pane, fm.list);
      break;
    case tui::kKeyF9:
      if (MakeDirectory(fm.pane, fm.list)) RereadPane(fm.pane, fm.list);
      break;
    case tui::kKeyF10:
      if (shellParts.searchAndCopy) {
        // The copies land in the DOS current directory: the pane's.
        dos::ChangeDir(DirForm(fm.pane.currentPath));
        shellParts.searchAndCopy(CurrentDriveLetter(fm));
        // The list is reread so that files copied into this directory show up.
        RereadPane(fm.pane, fm.list);
      }
      break;
    case tui::kKeyIns:
      // The change to Down moves the highlight on, so repeated Ins marks a run of files.
      if (MarkCurrent(fm.pane, fm.list)) key = tui::kKeyDown;
      break;
    case tui::kKeyDel:
      if (UnmarkCurrent(fm.pane, fm.list)) key = tui::kKeyDown;
      break;
    default:
      break;
  }
  DrawCommandBar();
  return key;
}

}  // namespace filemgr
