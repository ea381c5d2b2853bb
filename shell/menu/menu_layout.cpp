/*
 * Works out the grid the main menu's groups and entries share: where a cell is drawn, which cell a
 * click hits and where the arrow keys go. Drawing counts screen cells from 1 but the pointer
 * counts from 0, so the two sets of formulas differ by one and must change together. The box from
 * LayoutEntryBox is what the entry functions measure from.
 */
#include "shell/menu/menu_layout.h"

#include "tui/input.h"

namespace menu {
namespace {

constexpr int kTitleWidth = 18;

// Column 1 to 4 of the grid under a pointer column, 0 between them.
int GridColumn(int mouseCol, int lastOfFourth) {
  if (mouseCol >= 2 && mouseCol <= 19) return 1;
  if (mouseCol >= 21 && mouseCol <= 38) return 2;
  if (mouseCol >= 40 && mouseCol <= 57) return 3;
  if (mouseCol >= 59 && mouseCol <= lastOfFourth) return 4;
  return 0;
}

// The entry at the bottom of grid column `column` (1 to 4).
int BottomOfColumn(int column, int entryCount) {
  // Needs entryCount >= column, or the result lies past the list; MoveSelection ensures it by
  // returning early when there is only one row.
  int k = column;
  while (k + kEntryColumns <= entryCount) k += kEntryColumns;
  return k;
}

}  // namespace

EntryBox LayoutEntryBox(int entryCount, int screenRows) {
  EntryBox box{};
  box.columns = kEntryColumns;
  while (box.columns > 1 && box.columns * (kTitleWidth + 1) > 77) --box.columns;
  box.width = box.columns * kEntryCellWidth + 2;
  box.left = (80 - box.width) / 2;
  box.right = box.left + box.width;
  // Rounds up for a part-filled row: 10 entries give 3 rows, and on a 25-row screen top is (25 -
  // 5) / 2 + 3 = 13 and bottom 17, with entries on rows 14 to 16.
  box.rows = (entryCount + box.columns - 1) / box.columns;
  box.top = (screenRows - (box.rows + 2)) / 2 + 3;
  box.bottom = box.top + box.rows + 1;
  return box;
}

int EntryCol(const EntryBox& box, int k) {
  return box.left + 2 + kEntryCellWidth * ((k - 1) % kEntryColumns);
}
int EntryRow(const EntryBox& box, int k) { return box.top + 1 + (k - 1) / kEntryColumns; }
int GroupLetterCol(int groupNo) { return 3 + 19 * ((groupNo - 1) % 4); }
int GroupRow(int groupNo) { return 3 + (groupNo - 1) / 4; }

int GroupAtPointer(int mouseCol, int mouseRow) {
  if (mouseRow < 2 || mouseRow > 4) return 0;
  int column = GridColumn(mouseCol, 77);
  return column == 0 ? 0 : 4 * (mouseRow - 2) + column;
}

int EntryAtPointer(const EntryBox& box, int entryCount, int mouseCol, int mouseRow) {
  // Entries start on screen row top + 1, which is pointer row top, and end on pointer row bottom -
  // 2.
  if (mouseRow < box.top || mouseRow > box.bottom - 2) return 0;
  int column = GridColumn(mouseCol, 76);
  if (column == 0) return 0;
  int k = kEntryColumns * (mouseRow - box.top) + column;
  return k <= entryCount ? k : 0;
}

uint8_t BarKeyAtPointer(int mouseCol) {
  struct Span {
    int from, to;
    uint8_t key;
  };
  static constexpr Span kBar[] = {
      {0, 6, tui::kKeyF1},     {10, 12, tui::kKeyAltA}, {15, 20, tui::kKeyAltR},
      {23, 26, tui::kKeyAltM}, {29, 32, tui::kKeyAltE}, {35, 38, tui::kKeyAltV},
      {42, 50, tui::kKeyAltD}, {54, 59, tui::kKeyAltO}, {63, 69, tui::kKeyAltU},
      {73, 79, tui::kKeyF3},
  };
  for (const Span& span : kBar) {
    if (mouseCol >= span.from && mouseCol <= span.to) return span.key;
  }
  return 0;
}

int MoveSelection(uint8_t key, int selection, int entryCount) {
  if (entryCount < 1) return selection;
  switch (key) {
    case tui::kKeyRight:
      return selection >= entryCount ? 1 : selection + 1;
    case tui::kKeyLeft:
      return selection <= 1 ? entryCount : selection - 1;
    case tui::kKeyDown:
      if (entryCount <= kEntryColumns) return selection;
      // Down from the bottom goes to the top of the next column: with 10 entries, 7 leads to 7 % 4
      // + 1 = 4, and 8 to 1.
      if (selection + kEntryColumns > entryCount) return selection % kEntryColumns + 1;
      return selection + kEntryColumns;
    case tui::kKeyUp: {
      if (entryCount <= kEntryColumns) return selection;
      if (selection - kEntryColumns >= 1) return selection - kEntryColumns;
      int column = (selection - 1) % kEntryColumns + 1;
      // Up from the top row goes to the bottom of the column before: with 10 entries, 2 leads to 9
      // and 1 to 8.
      return BottomOfColumn(column == 1 ? kEntryColumns : column - 1, entryCount);
    }
    default:
      return selection;
  }
}

}  // namespace menu
