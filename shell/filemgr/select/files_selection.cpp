/*
 * Marks or unmarks files by a wildcard pattern. AskFilesSelection edits the pattern kept in the
 * pane, so the next prompt starts from the last one confirmed. MarkByPattern then walks the files,
 * keeping the list's count and total size in step with the mark in the first character of each
 * name field.
 */
#include "shell/filemgr/select/files_selection.h"

#include "base/colours.h"
#include "base/text.h"
#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/select/match_pattern.h"
#include "tui/tui.h"

namespace filemgr {

using namespace base;

bool AskFilesSelection(std::string& pattern) {
  tui::OpenWindow(25, 11, 55, 13, kWhite, kLightGrey, 7);
  tui::WriteCenteredIn(25, 55, 11, kRed, kLightGrey, " Files Selection ");
  EditResult typed = EditLine(pattern, 34, 12, 13, kWhite, kBlue, nullptr);
  tui::CloseWindow();
  if (typed.key != tui::kKeyEnter) return false;
  std::string text = typed.text;
  if (!text.empty() && text.back() == '\\') text.pop_back();
  // Twelve characters hold an 8.3 name with its dot.
  pattern = AsciiUpper(text.substr(0, 12));
  return true;
}

void MarkByPattern(FileManagerState& fm, uint8_t key) {
  DirList& list = fm.list;
  if (list.Count() < 2 || list.Count() == list.directoryCount) return;
  if (!AskFilesSelection(fm.pane.selectionPattern)) return;
  bool mark = key == '+';
  // Entries count from 1, directories first: with 3 directories among 10 entries, the files are 4
  // to 10.
  for (int k = list.directoryCount + 1; k <= list.Count(); ++k) {
    DirEntry& e = NthEntry(list, k);
    if (!MatchPattern(fm.pane.selectionPattern, EntryFileName(e))) continue;
    // Only an unmarked entry is counted, so a second "+" adds nothing twice, and entries with any
    // other mark keep it.
    if (mark && e.Mark() == kMarkNone) {
      e.nameField[0] = kMarkMarked;
      ++list.markedCount;
      list.markedSize += e.size;
    } else if (!mark && e.Mark() == kMarkMarked) {
      e.nameField[0] = kMarkNone;
      --list.markedCount;
      list.markedSize -= e.size;
    }
  }
  list.marked = list.markedCount > 0;
  ShowFromTop(fm.pane, list);
}

}  // namespace filemgr
