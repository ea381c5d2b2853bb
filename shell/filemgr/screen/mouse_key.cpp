/*
 * Translates a mouse position into the key code the main loop would get from the keyboard. Mouse
 * cells count from 0 while the drawing code counts from 1, so mouse row 24 is the command bar
 * drawn at row 25. MouseKey tests the other pane, the bar, the scroll line and then the entries,
 * where ClickEntry also moves the highlight itself.
 */
#include "shell/filemgr/screen/mouse_key.h"

#include "shell/filemgr/pane/pane_draw.h"
#include "tui/input.h"

namespace filemgr {
namespace {

struct BarKey {
  int first, last;
  uint8_t key;
};

// Both ends of a range are included: TAB is drawn in columns 46 to 48, so it is 45 to 47 here.
constexpr BarKey kBarKeys[] = {
    {1, 7, tui::kKeyF1},     {12, 15, tui::kKeyAltF}, {20, 22, tui::kKeyAltD},
    {27, 30, tui::kKeyAltV}, {35, 40, tui::kKeyAltO}, {45, 47, tui::kKeyTab},
    {52, 56, tui::kKeyAltP}, {61, 67, tui::kKeyAltA}, {72, 78, tui::kKeyAltX},
};

// The column number of a click in the name-only view: 1 to 4, 0 between.
int ClickColumn(int x) {
  if (x >= 12 && x <= 23) return 1;
  if (x >= 26 && x <= 34) return 2;
  if (x >= 40 && x <= 48) return 3;
  if (x >= 54 && x <= 64) return 4;
  return 0;
}

int EntryColumnNumber(int col) { return (col - 12) / 14 + 1; }

// The two arrow rows also set fm.repeat, which NextKey passes to WaitKey; the paging rows leave it
// alone.
uint8_t ScrollKey(FileManagerState& fm, int y) {
  if (y == 4) return fm.repeat = true, tui::kKeyUp;
  if (y == 5 || y == 6) return tui::kKeyPgUp;
  if (y == 16 || y == 17) return tui::kKeyPgDn;
  if (y == 18) return fm.repeat = true, tui::kKeyDown;
  return 0;
}

uint8_t ClickEntry(FileManagerState& fm, int x, int y) {
  PaneState& pane = fm.pane;
  if (fm.list.Empty()) return 0;
  int clicked, current;
  int currentRow = EntryRow(pane, pane.current) - 3;
  if (pane.detailView) {
    clicked = y - 2;
    current = currentRow;
  } else {
    // Entries run row by row, four to a row. With the current entry at row 4, column 12 (number
    // 5), a click at x 30, y 5 gives 4 * 3 + 2 = 14, so chosen is old + 9.
    clicked = 4 * (y - 2) + ClickColumn(x);
    current = 4 * currentRow + EntryColumnNumber(EntryCol(pane, pane.current));
  }
  int old = pane.current;
  int chosen = old + clicked - current;
  DrawEntry(pane, fm.list, old);
  if (chosen > pane.bottom || chosen < pane.top) {
    // The click fell outside the visible entries, so the highlight just removed is put back.
    DrawCurrentEntry(pane, fm.list, old);
    return 0;
  }
  pane.current = chosen;
  DrawCurrentEntry(pane, fm.list, chosen);
  return chosen == old ? tui::kKeyEnter : 0;
}

}  // namespace

uint8_t MouseKey(FileManagerState& fm) {
  const PaneState& pane = fm.pane;
  int x = tui::input.mouseCol, y = tui::input.mouseRow;
  bool inRows = y >= 2 && y <= 20;
  // Comes before the entry test, so that a click answered with Tab picks no entry.
  if (pane.dualPane && inRows) {
    if (pane.activePane == 1 && x >= 41 && x <= 79) return tui::kKeyTab;
    if (pane.activePane == 0 && x >= 1 && x <= 38) return tui::kKeyTab;
  }
  if (y == 24) {
    for (const BarKey& b : kBarKeys) {
      if (x >= b.first && x <= b.last) return b.key;
    }
    return 0;
  }
  if (x == pane.right - 1 && y >= 4 && y <= 18) return ScrollKey(fm, y);
  if (x >= pane.left && x <= pane.right - 4 && inRows) return ClickEntry(fm, x, y);
  return 0;
}

}  // namespace filemgr
