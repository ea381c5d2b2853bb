/*
 * Pins the menu screen's geometry and the selection rules to fixed numbers, without drawing
 * anything. LayoutEntryBox turns an entry count into an EntryBox; EntryRow and EntryCol use that
 * box to place an entry, and EntryAtPointer goes the other way. Entries run row by row over four
 * columns. Box positions count from 1 and pointer positions from 0, so the same cell differs by
 * one between the two.
 */
#include "shell/menu/menu_layout.h"

#include <gtest/gtest.h>

#include "tui/input.h"

namespace menu {
namespace {

TEST(EntryBoxLayout, TableOfEdgeCases) {
  struct {
    int entries, rows, top, bottom;
  } cases[] = {{1, 1, 14, 16},  {4, 1, 14, 16},  {5, 2, 13, 16},
               {10, 3, 13, 17}, {55, 14, 7, 22}, {56, 14, 7, 22}};
  for (auto c : cases) {
    // Rows are the count divided by 4, rounded up, and the frame adds a line above and below: 10
    // entries give 3 rows, and 13 + 3 + 1 = 17 is the bottom.
    EntryBox box = LayoutEntryBox(c.entries, 25);
    EXPECT_EQ(box.columns, 4);
    EXPECT_EQ(box.width, 78);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 79);
    EXPECT_EQ(box.rows, c.rows) << c.entries;
    EXPECT_EQ(box.top, c.top) << c.entries;
    EXPECT_EQ(box.bottom, c.bottom) << c.entries;
  }
}

TEST(EntryBoxLayout, TenAnd56EntriesLandOnTheirRows) {
  EntryBox ten = LayoutEntryBox(10, 25);
  EXPECT_EQ(EntryRow(ten, 1), 14);
  EXPECT_EQ(EntryRow(ten, 10), 16);
  EntryBox full = LayoutEntryBox(56, 25);
  EXPECT_EQ(EntryRow(full, 1), 8);
  EXPECT_EQ(EntryRow(full, 56), 21);
  EXPECT_EQ(full.bottom + 1, 23);  // the description line
  EXPECT_EQ(EntryCol(full, 1), 3);
  EXPECT_EQ(EntryCol(full, 4), 60);
  // Columns start 19 apart: entry 6 is the second in its row, so 3 + 19 = 22.
  EXPECT_EQ(EntryCol(full, 6), 22);
}

TEST(MenuSelection, ArrowWrapRules) {
  struct {
    uint8_t key;
    int from, count, to;
  } cases[] = {
      {tui::kKeyDown, 8, 10, 1},  {tui::kKeyUp, 1, 10, 8},   {tui::kKeyUp, 2, 10, 9},
      {tui::kKeyDown, 7, 10, 4},  {tui::kKeyDown, 2, 10, 6}, {tui::kKeyUp, 9, 10, 5},
      {tui::kKeyUp, 4, 10, 7},    {tui::kKeyUp, 3, 10, 10},  {tui::kKeyDown, 1, 3, 1},
      {tui::kKeyUp, 2, 3, 2},     {tui::kKeyRight, 3, 3, 1}, {tui::kKeyLeft, 1, 3, 3},
      {tui::kKeyRight, 1, 3, 2},  {tui::kKeyLeft, 2, 3, 1},  {tui::kKeyRight, 1, 1, 1},
      {tui::kKeyDown, 4, 5, 1},   {tui::kKeyDown, 1, 5, 5},  {tui::kKeyUp, 1, 5, 4},
      {tui::kKeyDown, 56, 56, 1}, {tui::kKeyUp, 1, 56, 56},  {tui::kKeyHome, 2, 5, 2},
  };
  // Up and Down that leave the grid go on in the neighbouring column. Of 10 entries, Down from 8
  // finds no 12 and goes to the top of the next column, wrapped round to 1; Up from 3 goes to the
  // foot of column 2, entry 10. With a single row both leave the selection alone. Left and Right
  // step by one and wrap at the count. Home, which is no arrow, changes nothing.
  for (auto c : cases) {
    EXPECT_EQ(MoveSelection(c.key, c.from, c.count), c.to)
        << "key " << int(c.key) << " from " << c.from << " of " << c.count;
  }
}

TEST(MenuPointer, GroupsEntriesAndTheCommandBar) {
  EXPECT_EQ(GroupAtPointer(2, 2), 1);
  EXPECT_EQ(GroupAtPointer(19, 2), 1);
  EXPECT_EQ(GroupAtPointer(20, 2), 0);  // the divider
  // Groups are numbered row by row too: second row, second column is 4 + 2 = 6.
  EXPECT_EQ(GroupAtPointer(21, 3), 6);
  EXPECT_EQ(GroupAtPointer(77, 4), 12);
  EXPECT_EQ(GroupAtPointer(40, 1), 0);
  EXPECT_EQ(GroupAtPointer(40, 5), 0);

  EntryBox ten = LayoutEntryBox(10, 25);  // entry rows 14 to 16: pointer rows 13 to 15
  EXPECT_EQ(EntryAtPointer(ten, 10, 2, 13), 1);
  // The fourth column starts at EntryCol 60, pointer column 59, and is 18 cells wide, so 76 is its
  // last cell.
  EXPECT_EQ(EntryAtPointer(ten, 10, 76, 13), 4);
  EXPECT_EQ(EntryAtPointer(ten, 10, 77, 13), 0);
  EXPECT_EQ(EntryAtPointer(ten, 10, 21, 15), 10);
  EXPECT_EQ(EntryAtPointer(ten, 10, 40, 15), 0);  // no entry 11
  EXPECT_EQ(EntryAtPointer(ten, 10, 2, 16), 0);   // the dividing line
  EXPECT_EQ(EntryAtPointer(ten, 10, 2, 12), 0);   // the top frame

  struct {
    int col;
    uint8_t key;
  } bar[] = {{0, tui::kKeyF1},
             {6, tui::kKeyF1},
             {7, 0},
             {10, tui::kKeyAltA},
             {20, tui::kKeyAltR},
             {23, tui::kKeyAltM},
             {32, tui::kKeyAltE},
             {35, tui::kKeyAltV},
             {42, tui::kKeyAltD},
             {50, tui::kKeyAltD},
             {54, tui::kKeyAltO},
             {69, tui::kKeyAltU},
             {72, 0},
             {73, tui::kKeyF3},
             {79, tui::kKeyF3}};
  // Key 0 means that no command lies under the pointer, as in the gaps at columns 7 and 72.
  for (auto b : bar) EXPECT_EQ(BarKeyAtPointer(b.col), b.key) << b.col;
}

}  // namespace
}  // namespace menu
