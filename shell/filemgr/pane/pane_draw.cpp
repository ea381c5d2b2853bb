/*
 * Paints entries, the totals row and the path header inside the pane's rectangle. EntryRow and
 * EntryCol turn an entry number into a screen position, filling the page row by row, and entries
 * outside top to bottom are not painted. DrawEntry and DrawCurrentEntry write to the same
 * position, so painting one over the other removes or sets the highlight. Pane and list are only
 * read here: callers bring the page numbers and counters up to date before drawing.
 */
#include "shell/filemgr/pane/pane_draw.h"

#include "base/colours.h"
#include "shell/filemgr/pane/entry_format.h"
#include "tui/screen.h"

namespace filemgr {
namespace {

using namespace base;

// Directories are tested first, so one named with an extension stays yellow. The comparison is
// exact, so the extension must be in upper case to get its colour.
uint8_t EntryColour(const DirEntry& e) {
  if (IsDirectory(e.attr)) return kYellow;
  if (e.extension == "EXE") return kLightGreen;
  if (e.extension == "BAT") return kLightCyan;
  if (e.extension == "COM") return kLightMagenta;
  return kWhite;
}

bool OnPage(const PaneState& pane, int n) { return n >= pane.top && n <= pane.bottom; }

// Writes a totals text pair: the count centred between `left` and `mid`,
// the size between `sizeLeft` and the right frame.
void WritePair(const PaneState& pane, int mid, int sizeLeft, uint8_t fg, const std::string& first,
               const std::string& second) {
  tui::WriteCenteredIn(pane.left, pane.left + mid, kTotalsRow, fg, kBlack, first);
  tui::WriteCenteredIn(pane.left + sizeLeft, pane.right, kTotalsRow, fg, kBlack, second);
}

}  // namespace

// With top 5 and 4 columns, entry 10 is 5 places on: 5 / 4 puts it in the second row and 5 % 4 in
// the second column.
int EntryRow(const PaneState& pane, int n) { return kFirstRow + (n - pane.top) / pane.columns; }

int EntryCol(const PaneState& pane, int n) {
  return pane.left + 1 + ((n - pane.top) % pane.columns) * kColumnWidth;
}

void DrawEntry(const PaneState& pane, const DirList& list, int n) {
  if (n >= 1 && n <= list.Count() && OnPage(pane, n)) {
    const DirEntry& e = NthEntry(list, n);
    int col = EntryCol(pane, n), row = EntryRow(pane, n);
    if (e.Mark() == kMarkMarked) {
      tui::WriteAt(col, row, kBrown, kBlack, FormatEntryLine(e, pane));
      // The mark is written again over the first cell, so that it stands out in white from the
      // brown line.
      tui::WriteAt(col, row, kWhite, kBlack, std::string(1, kMarkMarked));
    } else {
      tui::WriteAt(col, row, EntryColour(e), kBlack, FormatEntryLine(e, pane));
    }
  }
  DrawTotals(pane, list);
}

void DrawCurrentEntry(const PaneState& pane, const DirList& list, int n) {
  if (n < 1 || n > list.Count() || !OnPage(pane, n)) return;
  const DirEntry& e = NthEntry(list, n);
  int col = EntryCol(pane, n), row = EntryRow(pane, n);
  tui::WriteAt(col, row, kLightCyan, kRed, FormatEntryLine(e, pane));
  if (e.Mark() == kMarkMarked) tui::WriteAt(col, row, kWhite, kRed, std::string(1, kMarkMarked));
}

void DrawPage(const PaneState& pane, const DirList& list) {
  // Cleared first because a short last page would leave old entries in its unused rows.
  tui::ClearArea(pane.left + 1, kFirstRow, pane.right - 1, kFirstRow + kRows - 1, kWhite, kBlack);
  for (int n = pane.top; n <= pane.bottom; ++n) {
    if (n != pane.current) DrawEntry(pane, list, n);
  }
  DrawTotals(pane, list);
  DrawCurrentEntry(pane, list, pane.current);
}

void DrawTotals(const PaneState& pane, const DirList& list) {
  tui::ClearArea(pane.left + 1, kTotalsRow, pane.right - 1, kTotalsRow, kYellow, kBlack);
  // Directories are not counted as files, so a folder holding only directories gets an empty
  // totals row.
  int files = list.Count() - list.directoryCount;
  if (pane.dualPane) {
    if (list.marked) {
      DrawMarkedTotals(pane, list);
    } else if (files > 0) {
      WritePair(pane, 16, 18, kLightCyan, " Files: " + CountText(files) + " ",
                " Size: " + CountText(list.totalSize) + " ");
    }
  } else if (list.marked) {
    WritePair(pane, 25, 22, kYellow, " Files Marked: " + CountText(list.markedCount) + " ",
              " Total Size: " + CountText(list.markedSize) + " ");
  } else if (files > 0) {
    WritePair(pane, 25, 22, kLightCyan, " Total Files: " + CountText(files) + " ",
              " Total Size: " + CountText(list.totalSize) + " ");
  }
}

void DrawMarkedTotals(const PaneState& pane, const DirList& list) {
  WritePair(pane, 16, 18, kYellow, " Marked: " + CountText(list.markedCount) + " ",
            " Size: " + CountText(list.markedSize) + " ");
}

void DrawPathHeader(const PaneState& pane) {
  // The room leaves space for the frame and a blank on both sides: with left 1 and right 80 it is
  // 74, and the text fills columns 3 to 78.
  std::string path = ShortenedPath(pane.currentPath, pane.right - pane.left - 5);
  tui::WriteAt(pane.left + 2, kFrameTop, kLightCyan, kBlack, " " + path + " ");
  size_t mark = path.find('\x11');
  if (mark != std::string::npos) {
    // The offset is 3 because the path starts at left + 2 with a blank before it; at index 2 the
    // character lands on left + 5.
    tui::WriteAt(pane.left + 3 + static_cast<int>(mark), kFrameTop, kWhite, kBlack, "\x11");
  }
}

}  // namespace filemgr
