// Where the main menu puts things: the entry box for a number of entries,
// the cells of the groups and entries, what a click hits, and how the arrow
// keys move the selection.
#pragma once

#include <cstdint>

namespace menu {

constexpr int kEntryColumns = 4;
constexpr int kEntryCellWidth = 19;

struct EntryBox {
  int columns, width, left, right;
  int rows, top, bottom;
};

EntryBox LayoutEntryBox(int entryCount, int screenRows);

// Screen cell (from 1) of entry k (from 1) and of group g's letter.
int EntryCol(const EntryBox& box, int k);
int EntryRow(const EntryBox& box, int k);
int GroupLetterCol(int groupNo);
int GroupRow(int groupNo);

// What a left click hits, pointer cells counted from 0: the group (1 to 12),
// the entry (1 to `entryCount`) or the key of the command bar; 0 for nothing.
int GroupAtPointer(int mouseCol, int mouseRow);
int EntryAtPointer(const EntryBox& box, int entryCount, int mouseCol, int mouseRow);
uint8_t BarKeyAtPointer(int mouseCol);

// The selection after an arrow key (Left, Right, Up, Down), with the wrap
// rules of the four-column grid.
int MoveSelection(uint8_t key, int selection, int entryCount);

}  // namespace menu
