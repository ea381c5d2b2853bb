// A pop-up menu: up to 15 lines in one or more columns inside a window, with
// optional titles over two rules, chosen with Up, Down, Enter, Esc or the
// mouse. The caller fills a setup and runs it; the setup is only read.
//
//   tui::PopupMenuSetup setup;
//   setup.title2 = " Utility Menu ";
//   setup.lines = {" Calendar ", " Calculator "};
//   int selected = 1;
//   bool cancelled = false;
//   tui::RunPopupMenu(setup, true, selected, cancelled);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tui {

constexpr int kPopupMaxLines = 15;
constexpr size_t kPopupTextMax = 40;

struct PopupMenuSetup {
  std::string title1, title2;          // empty: no title; cut to 40 characters
  std::vector<std::string> lines;      // written as stored; the first 15, each cut to 40
  std::vector<bool> disabled;          // per line (a separator); missing entries are enabled
  int columns = 1;                     // lines per row; below 1 counts as 1
  int left = 0, top = 0;               // window corner; 0 centres it
  int style = 5;                       // window style 0 to 9; any other counts as 0
  uint8_t selFore = 15, selBack = 4;   // the chosen line; selFore also colours the titles
  uint8_t normFore = 0, normBack = 7;  // the window and the other lines
  uint8_t ruleFore = 12;               // the two rules
  int margin = 5;                      // blank columns on each side
  bool escAllowed = true;
};

// Where a setup puts things on a screen of `screenRows` rows.
struct PopupLayout {
  int lineCount;  // the lines that fit
  int columns;
  int maxLen;  // the width of a line's cell
  int margin;
  int left, top, right, bottom;
  int header;  // rows above the lines
  int style;
};

PopupLayout LayoutPopupMenu(const PopupMenuSetup& setup, int screenRows);
// The first cell of line i (from 1).
int PopupLineCol(const PopupLayout& layout, int i);
int PopupLineRow(const PopupLayout& layout, int i);
// The line whose cell holds the screen cell (col, row) counted from 1; 0
// when none does (the frame, the margins, the gaps between columns, the
// titles).
int PopupLineAt(const PopupLayout& layout, int col, int row);

// Draws the menu (in a window of its own with openWindow, closed again at the
// end) and lets the user choose. `selected` (from 1) is where the highlight
// starts and the line chosen; `cancelled` is true after Esc or a right click
// (only with escAllowed). A left click on the highlighted line chooses it, on
// another line moves the highlight there; clicks elsewhere and on disabled
// lines do nothing, and Up and Down step over disabled lines. Sets the
// pointer's column step (`input.mouseStepCols`) to 2.
void RunPopupMenu(const PopupMenuSetup& setup, bool openWindow, int& selected, bool& cancelled);

}  // namespace tui
