/*
 * Moves the highlight and the visible page over a list whose entries are numbered from 1. The
 * pane's top, current and bottom belong together: current has to lie between the other two, since
 * drawing skips entries outside the page. Arrow keys go through StepTo, which repaints two entries
 * while the page stays and the whole page when it shifts; the other moves set the numbers
 * themselves. Marking updates the entry and the list's mark counters together.
 */
#include "shell/filemgr/pane/navigation.h"

#include <algorithm>

#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/screen/frame.h"

namespace filemgr {
namespace {

int PageSize(const PaneState& pane) { return pane.columns * kRows; }

// The highlight moves from the current entry to n on the same page, or the
// page moves by one row.
void StepTo(PaneState& pane, const DirList& list, int n) {
  // The old entry loses its highlight first, while top and bottom still describe the page on the
  // screen.
  DrawEntry(pane, list, pane.current);
  pane.current = n;
  // A shift by one whole row keeps entries in their columns. With 4 columns and top 5, moving up
  // from 6 gives 2, which is above the page, so top becomes 1.
  if (n > pane.bottom) {
    pane.top += pane.columns;
  } else if (n < pane.top) {
    pane.top -= pane.columns;
  } else {
    DrawCurrentEntry(pane, list, n);
    return;
  }
  RecomputeBottom(pane, list);
  DrawPage(pane, list);
}

void HighlightOnPage(PaneState& pane, const DirList& list, int n) {
  DrawEntry(pane, list, pane.current);
  pane.current = n;
  DrawCurrentEntry(pane, list, n);
}

// The place of the current entry in its row of the page, from 0. Rows are
// counted from the top entry, so that a page that does not start at a
// multiple of the columns still has whole rows.
int PlaceInRow(const PaneState& pane) { return (pane.current - pane.top) % pane.columns; }

}  // namespace

void MoveDown(PaneState& pane, const DirList& list) {
  if (pane.current + pane.columns > list.Count()) return;
  StepTo(pane, list, pane.current + pane.columns);
}

void MoveUp(PaneState& pane, const DirList& list) {
  if (pane.current <= pane.columns) return;
  StepTo(pane, list, pane.current - pane.columns);
}

void MoveRight(PaneState& pane, const DirList& list) {
  if (pane.current >= list.Count()) return;
  StepTo(pane, list, pane.current + 1);
}

void MoveLeft(PaneState& pane, const DirList& list) {
  if (pane.current <= 1) return;
  StepTo(pane, list, pane.current - 1);
}

// In a single column Home goes to the first entry of the list; with several columns it goes only
// to the start of the current row.
void MoveHome(PaneState& pane, const DirList& list) {
  if (pane.columns == 1) {
    if (pane.top == 1) {
      HighlightOnPage(pane, list, 1);
      return;
    }
    pane.top = 1;
    RecomputeBottom(pane, list);
    pane.current = 1;
    DrawPage(pane, list);
    return;
  }
  if (PlaceInRow(pane) == 0) return;
  HighlightOnPage(pane, list, pane.current - PlaceInRow(pane));
}

void MoveEnd(PaneState& pane, const DirList& list) {
  int n = list.Count();
  if (pane.columns == 1) {
    if (pane.bottom >= n) {
      HighlightOnPage(pane, list, n);
      return;
    }
    pane.top = n - kRows + 1;
    pane.bottom = n;
    pane.current = n;
    DrawPage(pane, list);
    return;
  }
  if (PlaceInRow(pane) == pane.columns - 1) return;
  // The last row may be short: with 4 columns, top 1, bottom 10 and current 9, the row would end
  // at 12, so bottom limits it to 10.
  int end = std::min(pane.current + pane.columns - 1 - PlaceInRow(pane), pane.bottom);
  HighlightOnPage(pane, list, end);
}

void PageUp(PaneState& pane, const DirList& list) {
  if (pane.current <= 1) return;
  if (pane.top > 1) pane.top = std::max(pane.top - PageSize(pane), 1);
  RecomputeBottom(pane, list);
  pane.current = std::max(pane.current - PageSize(pane), 1);
  DrawPage(pane, list);
}

void PageDown(PaneState& pane, const DirList& list) {
  int n = list.Count();
  if (pane.current >= n) return;
  if (pane.bottom >= n) {
    // On the last page the highlight goes to the bottom entry, because a page step from an entry
    // shown there passes bottom.
    int next = pane.current + pane.columns > n
                   ? pane.bottom
                   : std::min(pane.current + PageSize(pane), pane.bottom);
    HighlightOnPage(pane, list, next);
    return;
  }
  pane.top += PageSize(pane);
  pane.bottom += PageSize(pane);
  pane.current += PageSize(pane);
  if (pane.bottom > n) {
    pane.bottom = n;
    if (pane.columns == 1) {
      pane.top = pane.bottom - kRows + 1;
    } else {
      // This keeps top at one more than a multiple of the columns. With 4 columns and bottom 90,
      // 90 - 2 + 1 is 89, and top lies kRows - 1 rows before that.
      pane.top = pane.bottom - pane.columns * (kRows - 1) - pane.bottom % pane.columns + 1;
    }
    if (pane.current < pane.top) {
      while (pane.current < pane.top) pane.current += pane.columns;
    } else {
      // A full page step can pass the end of the list, so the highlight stops at the last entry.
      pane.current = std::min(pane.current, pane.bottom);
    }
  }
  DrawFrame(pane);
  DrawPathHeader(pane);
  DrawPage(pane, list);
}

void SwitchView(PaneState& pane, const DirList& list) {
  pane.detailView = !pane.detailView;
  pane.columns = pane.detailView ? 1 : kNameColumns;
  int page = PageSize(pane), n = list.Count();
  pane.top = 1;
  // Walks page by page from the first entry until the page holds current, which must be the number
  // of an entry in the list.
  for (;;) {
    pane.bottom = pane.top + page - 1;
    if (pane.bottom > n) {
      pane.bottom = n;
      // The last page is pulled back to be full: with a page of 20 and 50 entries, top 41 becomes
      // 31.
      if (pane.bottom - (page - 1) > 0) pane.top = pane.bottom - (page - 1);
    }
    if (pane.current >= pane.top && pane.current <= pane.bottom) break;
    pane.top += page;
  }
  DrawFrame(pane);
  DrawPathHeader(pane);
  DrawPage(pane, list);
}

bool MarkCurrent(PaneState& pane, DirList& list) {
  if (pane.current <= list.directoryCount || list.Count() < 2) return false;
  DirEntry& e = NthEntry(list, pane.current);
  // Only an unmarked file is counted, so a second Ins on it leaves the count and size alone, yet
  // still returns true.
  if (e.Mark() == kMarkNone) {
    e.nameField[0] = kMarkMarked;
    ++list.markedCount;
    list.markedSize += e.size;
    list.marked = true;
  }
  // DrawEntry refreshes the totals but paints normal colours, so the highlight has to be put back
  // after it.
  DrawEntry(pane, list, pane.current);
  DrawCurrentEntry(pane, list, pane.current);
  return true;
}

bool UnmarkCurrent(PaneState& pane, DirList& list) {
  if (pane.current <= list.directoryCount || list.Count() < 2) return false;
  DirEntry& e = NthEntry(list, pane.current);
  if (e.Mark() == kMarkMarked && list.markedCount > 0) {
    e.nameField[0] = kMarkNone;
    --list.markedCount;
    list.markedSize -= e.size;
    if (list.markedCount == 0) list.marked = false;
  }
  DrawEntry(pane, list, pane.current);
  DrawCurrentEntry(pane, list, pane.current);
  return true;
}

}  // namespace filemgr
