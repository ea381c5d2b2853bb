// Drawing the conversion window: frame, title, unit rows, value fields.
#pragma once

#include <string>

#include "calc/tables/table_screen.h"

namespace calc {

struct TableWindow {
  int sizeRows;                             // the rows the window is sized for
  std::string title;                        // centred on the top row
  std::string bottomText;                   // centred on the bottom row; empty for none
  int leftArrowCol = 0, rightArrowCol = 0;  // painted red on the bottom row
  bool keyLine = true;                      // the Alt-S / Alt-R / Alt-C line on row 25
};

// Opens the window for the unit rows of t and selects row 1.
void OpenTableScreen(TableScreen& t, const TableWindow& w);

// The title line and bottom line of the screens.
std::string TableTitle(const std::string& titleWord);
std::string RoundoffLine();
std::string AsciiLine();

int UnitRowOf(const TableScreen& t, int i);
// " name " at column 16, white on red when highlighted, else black on grey.
void DrawUnitName(const TableScreen& t, int i, bool highlighted);
void ClearValueField(const TableScreen& t, int i, int width);
// Writes a row's text at the value column in red (selected) or blue.
void WriteRowValue(const TableScreen& t, int i, const std::string& text, int width);
void ShowOutOfRangeRow(const TableScreen& t, int i);

constexpr int kValueFieldWidth = 22;

}  // namespace calc
