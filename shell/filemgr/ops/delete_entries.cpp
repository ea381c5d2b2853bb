/*
 * Deletes what F8 points at. DeleteEntries sends an unmarked directory to DeleteTree; otherwise
 * ConfirmDelete asks once, and DeleteOneFile removes either the current file or, through
 * DeleteMarked, each marked one. A DeleteRun carries the "All" answer and the last key from file
 * to file, so it must live for the whole run.
 */
#include "shell/filemgr/ops/delete_entries.h"

#include <sys/stat.h>

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/dialogs/ask_yes_no_all.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/ops/ask_yes_no.h"
#include "shell/filemgr/ops/delete_tree.h"
#include "shell/filemgr/ops/host_remove.h"
#include "shell/filemgr/ops/protected_file.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

// A link's own attributes do not matter: deleting it touches nothing else.
uint8_t AttrOfEntry(const dos::Resolved& r) {
  struct stat st;
  if (lstat(r.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return 0;
  return dos::HostAttr(r.host);
}

// The caller asks only when one of the three bits is set, so read-only is what remains. A file
// both hidden and read-only is called hidden.
const char* ProtectionText(uint8_t attr) {
  if (attr & dos::kAttrHidden) return "Target file is Hidden";
  if (attr & dos::kAttrSystem) return "Target file is System File";
  return "Target file is Read-Only";
}

void ShowDeleting(const std::string& full) {
  tui::ClearArea(12, 12, 67, 12, kRed, kCyan);
  tui::WriteCenteredIn(11, 68, 11, kRed, kCyan, " Deleting File... ");
  WriteCenteredShort(11, 68, 12, kBlack, kCyan, full);
}

void ShowMarkedTotals(const FileManagerState& fm) {
  tui::ClearArea(fm.pane.left + 1, kTotalsRow, fm.pane.right - 1, kTotalsRow, kYellow, kBlack);
  DrawMarkedTotals(fm.pane, fm.list);
}

void DeleteMarked(FileManagerState& fm, DeleteRun& run) {
  DirList& list = fm.list;
  OpenDeleteWindow();
  // NthEntry counts from 1 and directories come first: with 3 directories among 10 entries the
  // loop runs from 4 to 10.
  for (int k = list.directoryCount + 1; k <= list.Count(); ++k) {
    DirEntry& e = NthEntry(list, k);
    if (e.Mark() != kMarkMarked) continue;
    // True also covers files already gone or skipped with No, so these lose their mark too. After
    // a failure the mark, count and size stay as they are.
    if (DeleteOneFile(run, fm.pane.currentPath, EntryFileName(e), true)) {
      e.nameField[0] = kMarkNone;
      --list.markedCount;
      list.markedSize -= e.size;
      if (list.markedCount == 0) list.marked = false;
      ShowMarkedTotals(fm);
    }
    // lastKey changes only with a question or a failure message, so Esc at either one ends the run
    // after this file.
    if (run.lastKey == tui::kKeyEsc) break;
  }
  tui::CloseWindow();
}

}  // namespace

bool ConfirmDelete(const std::string& basePath, const std::string& name, bool markedFlag) {
  // Marked files are not checked here, because DeleteOneFile asks about each protected one.
  if (!markedFlag) {
    uint8_t attr = AttrOnDisk(basePath + name);
    if (HiddenOrSystem(attr)) {
      ShowProtectedFile(name, attr, "Can not DELETE file");
      return false;
    }
  }
  if (!CheckDriveWritable(ProbeReport::kReporting, basePath, basePath)) return false;
  YesNoQuestion q;
  q.row11 = markedFlag ? "All marked files will be deleted." : basePath + name;
  q.row13 = "Delete the File(s)?   Yes  No";
  // The text has 29 characters, with "Yes" at offset 22 and "No" at 27. Centred in columns 11 to
  // 68 it starts at column 25, which gives 47 and 52.
  q.yesCol = 47;
  q.noCol = 52;
  q.beep = false;
  return AskYesNo(q);
}

bool DeleteOneFile(DeleteRun& run, const std::string& currentPath, const std::string& name,
                   bool markedMode) {
  std::string full = currentPath + name;
  dos::Resolved r;
  if (dos::Resolve(full, true, r) != dos::kErrNone) return true;  // gone already
  uint8_t attr = AttrOfEntry(r);
  bool readOnly = attr & dos::kAttrReadOnly;
  // An earlier "All" silences the question for files that are just read-only; hidden and system
  // files are still asked about one by one.
  if (HiddenOrSystem(attr) || (readOnly && !run.deleteReadOnlyAll)) {
    AskResult answer = AskYesNoAll(full, ProtectionText(attr), "Delete the file?  Yes  No  All");
    run.lastKey = answer.esc ? tui::kKeyEsc : 0;
    if (answer.answer == kNo) return true;
    if (answer.answer == kAll) run.deleteReadOnlyAll = true;
  }
  // In marked mode DeleteMarked keeps one window open for all files; a single file opens its own
  // and closes it before any error message.
  if (!markedMode) OpenDeleteWindow();
  ShowDeleting(full);
  tui::Flush();
  int error = RemoveHostEntry(r.host);
  if (!markedMode) tui::CloseWindow();
  if (error == dos::kErrNone) return true;
  run.lastKey = ShowTwoLineMessage("Unable To DELETE " + name, DriveMessageText(error, full));
  return false;
}

bool DeleteEntries(FileManagerState& fm) {
  if (fm.list.Empty()) return false;
  DeleteRun run;
  const std::string& path = fm.pane.currentPath;
  std::string name = EntryFileName(fm.list, fm.pane.current);
  // Marked files take precedence: with any marked, the directory under the bar is left alone.
  if (!fm.list.marked && CurrentIsDirectory(fm.pane, fm.list)) {
    // The name field starts with the mark character, hence the blank before the dots.
    if (EntryNameField(fm.list, fm.pane.current) == " ..") return false;
    if (!DenyIfProtected(path + name, name)) return false;
    return DeleteTree(path, name);
  }
  if (!ConfirmDelete(path, name, fm.list.marked)) return false;
  if (fm.list.marked) {
    DeleteMarked(fm, run);
  } else {
    DeleteOneFile(run, path, name, false);
  }
  return true;
}

}  // namespace filemgr
