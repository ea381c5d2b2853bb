/*
 * Brings the active pane in line with the disk and shows it. ReadPane first makes the remembered
 * directory current, then empties the list, reads the folder, reports errors, adopts the system's
 * form of the path, and draws. The result is stored in menu::shell, both in the shared fields and
 * in the active pane's own slot; in dual-pane mode the next read starts from that slot.
 * ShowFromTop is the sorting and drawing part, which also works on a list already in memory.
 */
#include "shell/filemgr/pane/pane_read.h"

#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "shell/filemgr/pane/dir_sort.h"
#include "shell/filemgr/pane/folder_read.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/screen/frame.h"
#include "shell/menu/refusal.h"
#include "shell/menu/shell_state.h"
#include "tui/path.h"

namespace filemgr {
namespace {

// Other errors bring no message.
void ShowReadError(int error, const PaneState& pane) {
  if (error == dos::kErrDriveNotReady || error == dos::kErrHardwareFailure) {
    menu::ShowRefusal("Disk Error Reading Drive " + pane.currentPath, 11, 68);
  } else if (error == dos::kErrAccessDenied) {
    menu::ShowRefusal("Can not READ " + pane.currentPath, 11, 68);
  }
}

void Remember(const PaneState& pane) {
  std::string dir = DirForm(pane.currentPath);
  menu::shell.fileManagerPath = pane.currentPath;
  menu::shell.fileManagerDir = dir;
  menu::shell.panePath[pane.activePane] = pane.currentPath;
  menu::shell.paneDir[pane.activePane] = dir;
  tui::SetListDirectory(pane.currentPath);
}

// Changes to the current path; on success the path becomes the canonical
// form the system gives back ("CD ..\.." leaves no dots behind).
void EnterCurrentPath(PaneState& pane) {
  // When the change fails, the path stays as it was requested.
  if (dos::ChangeDirAndDrive(DirForm(pane.currentPath)) != dos::kErrNone) return;
  pane.currentPath = tui::AddBackslash(dos::CurrentPath());
}

}  // namespace

std::string DirForm(const std::string& path) {
  // Three characters are a root such as "C:\"; without the backslash, "C:" would mean the drive's
  // current directory.
  return path.size() > 3 ? tui::StripBackslash(path) : path;
}

void FreeDirList(DirList& list) { ResetCounters(list); }

void ReadPane(PaneState& pane, DirList& list) {
  if (pane.dualPane) {
    menu::shell.fileManagerPath = menu::shell.panePath[pane.activePane];
    menu::shell.fileManagerDir = menu::shell.paneDir[pane.activePane];
  }
  dos::ChangeDirAndDrive(menu::shell.fileManagerDir);
  SetPaneRectangle(pane);
  DrawFrame(pane);
  ResetCounters(list);
  pane.selectionPattern = "*.*";
  pane.top = pane.current = 1;
  // With top 1 and bottom 0 the page is empty until ShowFromTop computes the real bottom.
  pane.bottom = 0;
  int error = ReadFolder(pane.currentPath, list);
  if (error != dos::kErrNone && error != dos::kErrNoMoreFiles) {
    pane.pattern = "*.*";
    DrawPathHeader(pane);
    ShowReadError(error, pane);
  }
  if (list.dirsCut || list.filesCut) menu::ShowRefusal("Too Many Files...Truncating", 11, 68);
  // Done before the header is drawn, so that the header shows the path in the system's form.
  EnterCurrentPath(pane);
  DrawPathHeader(pane);
  if (!list.Empty()) ShowFromTop(pane, list);
  Remember(pane);
}

void RereadPane(PaneState& pane, DirList& list) {
  FreeDirList(list);
  ReadPane(pane, list);
}

void ShowFromTop(PaneState& pane, DirList& list) {
  SortDirList(list, menu::shell.sortMode);
  pane.top = 1;
  pane.current = 1;
  RecomputeBottom(pane, list);
  DrawPage(pane, list);
}

}  // namespace filemgr
