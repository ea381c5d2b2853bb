/*
 * Carries out one copy or move command from the pane. CopyMove fills a CopyRun and AskTarget adds
 * the target; for a directory AskTarget also runs the whole tree copy, so CopyMove has nothing
 * left to do but return. Otherwise the marked files or the current one go through CopyOneFile,
 * with the answers given so far kept in the run. FinishMoves has to follow the last copy, because
 * sources waiting in the run are deleted only there.
 */
#include "shell/filemgr/copy/copy_move.h"

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "shell/filemgr/copy/copy_one_file.h"
#include "shell/filemgr/copy/copy_tree.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/ops/protected_file.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "shell/filemgr/screen/panes.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

enum TargetResult { kGoOn = 0, kFailed = 1, kCancelled = 2 };

constexpr uint8_t kHiddenOrSystem = dos::kAttrHidden | dos::kAttrSystem;

bool RefuseHiddenSource(const std::string& dosPath, const std::string& name) {
  uint8_t attr = 0;
  // Unreadable attributes do not refuse the file here; a source that is gone is noticed later by
  // LoadSource.
  if (dos::GetAttr(dosPath, attr) != 0 || !(attr & kHiddenOrSystem)) return false;
  ShowProtectedFile(name, attr, "Can not COPY or MOVE file");
  return true;
}

std::string PromptTitle(const CopyRun& run, const FileManagerState& fm, const std::string& name) {
  std::string kind = run.Word();
  if (run.treeMode) return " " + kind + " Directory " + name + " to... ";
  if (fm.list.marked) return " " + kind + " all marked files to... ";
  return " " + kind + " " + name + " to... ";
}

int AskTarget(CopyRun& run, FileManagerState& fm) {
  std::string name = EntryFileName(fm.list, fm.pane.current);
  std::string target = fm.pane.dualPane ? OtherPaneDir(fm) : "";
  // Marked files are copied whatever the cursor stands on.
  if (!fm.list.marked && RefuseHiddenSource(fm.pane.currentPath + name, name)) return kFailed;
  bool covered = CoverTotalsRow(fm.pane);
  tui::OpenWindow(11, 22, 68, 24, kLightBlue, kBlack, 2);
  tui::WriteCentered(22, kYellow, kBlack, PromptTitle(run, fm, name));
  CommandHistory history = LoadHistory();
  EditResult typed = EditLine(target, 13, 23, 50, kWhite, kBlack, &history);
  tui::CloseWindow();
  // The window over the totals row was opened first, so it is closed last, and only if
  // CoverTotalsRow did open one.
  if (covered) tui::CloseWindow();
  // History takes the line as typed, before the blanks are removed, and only when Enter accepted
  // it and it is not there yet.
  if (typed.key == tui::kKeyEnter && !history.Holds(typed.text)) AddToHistory(history, typed.text);
  run.target = tui::StripChar('A', ' ', typed.text);
  if (typed.key == tui::kKeyEsc) return kCancelled;
  // A drive that fails the check counts as cancelled, so CopyMove reports that nothing was done.
  if (!CheckDriveWritable(ProbeReport::kFull, fm.pane.currentPath, run.target)) return kCancelled;
  run.target = CompleteTarget(fm.pane.currentPath, run.target);
  if (!run.treeMode) return kGoOn;
  CopyTree(run, name);
  return kGoOn;
}

void ShowMarkedProgress(const FileManagerState& fm) {
  tui::ClearArea(fm.pane.left + 1, kTotalsRow, fm.pane.right - 1, kTotalsRow, kYellow, kBlack);
  DrawMarkedTotals(fm.pane, fm.list);
}

// Each marked file in turn; a failed one is tried again until a message is
// answered with Esc.
CopyResult CopyMarked(CopyRun& run, FileManagerState& fm) {
  CopyResult last = kCopyDone;
  // Positions are 1-based with the directories first: after 3 directories the files start at 4.
  // The loop header does not advance k, which is what lets a failed file come round again.
  for (int k = fm.list.directoryCount + 1; k <= fm.list.Count();) {
    DirEntry& e = NthEntry(fm.list, k);
    if (e.Mark() != kMarkMarked) {
      ++k;
      continue;
    }
    CopySource source;
    if (!LoadSource(fm.pane.currentPath + EntryFileName(e), source)) {
      ++k;  // gone meanwhile: nothing to copy
      continue;
    }
    last = CopyOneFile(run, source);
    // A file skipped with No also returns kCopyDone, so it loses its mark just like a copied one.
    if (last == kCopyDone) {
      e.nameField[0] = kMarkNone;
      --fm.list.markedCount;
      fm.list.markedSize -= e.size;
      if (fm.list.markedCount == 0) fm.list.marked = false;
      ShowMarkedProgress(fm);
      ++k;
    }
    // Tested after finished files too, so Esc as the last answer stops the rest even when this
    // file counts as done.
    if (run.lastKey == tui::kKeyEsc) break;
  }
  return last;
}

}  // namespace

int CopyMove(FileManagerState& fm, CopyKind kind) {
  CopyRun run;
  run.kind = kind;
  run.currentPath = fm.pane.currentPath;
  // A snapshot: CopyMarked counts the list down but not this, so the rule against many files to
  // one name holds to the last file.
  run.markedCount = fm.list.markedCount;
  if (!fm.list.marked && CurrentIsDirectory(fm.pane, fm.list)) {
    const DirEntry& dir = NthEntry(fm.list, fm.pane.current);
    if (dir.attr & (dos::kAttrReadOnly | kHiddenOrSystem)) {
      ShowTwoLineMessage("Sorry, COPY or MOVE Denied", EntryFileName(dir));
      return kCopyNothing;
    }
    if (dir.nameField == " ..") return kCopyToTop;
    run.treeMode = true;
  }
  int code = fm.list.Empty() ? static_cast<int>(kFailed) : AskTarget(run, fm);
  if (code == kFailed) return kCopyToTop;
  if (code == kCancelled) return kCopyNothing;
  if (run.treeMode) return kCopyReread;
  OpenProgressWindow(run);
  CopyResult last = kCopyDone;
  if (fm.list.marked) {
    last = CopyMarked(run, fm);
  } else {
    CopySource source;
    if (LoadSource(fm.pane.currentPath + EntryFileName(fm.list, fm.pane.current), source)) {
      last = CopyOneFile(run, source);
    }
    if (last == kCopyDone) NthEntry(fm.list, fm.pane.current).nameField[0] = kMarkNone;
  }
  // Runs after a failure or Esc as well, since files copied earlier may still have sources
  // waiting.
  FinishMoves(run);
  CloseProgressWindow(run);
  if (last == kCopyFailed) return kCopyToTop;
  return kCopyReread;
}

}  // namespace filemgr
