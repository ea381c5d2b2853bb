/*
 * Draws the conversion table window and repaints its rows. OpenTableScreen fixes the geometry,
 * storing the top and bottom rows and the value column in the TableScreen, and the row routines
 * below read them back. It must therefore run before them, and the unit names must be set before
 * it, since the value column depends on the longest one.
 */
#include "calc/table_view.h"

#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

constexpr int kLeft = 14, kRight = 67;
constexpr uint8_t kBlack = 0, kBlue = 1, kRed = 4, kGrey = 7, kDarkGrey = 8, kWhite = 15;

void DrawKeyLine() {
  tui::WriteAt(5, 25, kBlack, kGrey,
               "Alt-S Scientic Numbers      Alt-R Real Numbers       Alt-C Calculator");
  // The three red ranges match where Alt-S, Alt-R and Alt-C fall in the text above, so a change to
  // its spacing must move them too.
  tui::PaintAttr(5, 25, 9, 25, kRed, kGrey);
  tui::PaintAttr(33, 25, 37, 25, kRed, kGrey);
  tui::PaintAttr(58, 25, 62, 25, kRed, kGrey);
}

void DrawBlockFrame(int top, int bottom) {
  const uint8_t attr = tui::MakeAttr(kWhite, kGrey);
  // 53 characters reach from column 14 to 66; the side bars below supply column 67, corners
  // included.
  tui::FastWrite(kLeft, top, attr, tui::RepeatChar(53, static_cast<char>(223)));
  tui::FastWrite(kLeft, bottom, attr, tui::RepeatChar(53, static_cast<char>(220)));
  for (int row = top; row <= bottom; ++row) {
    tui::FastWrite(kLeft, row, attr, "\xDB");
    tui::FastWrite(kRight, row, attr, "\xDB");
  }
}

}  // namespace

std::string TableTitle(const std::string& titleWord) { return " " + titleWord + " TABLE "; }

std::string RoundoffLine() { return " Use \x11 and \x10 keys to roundoff values "; }

std::string AsciiLine() { return " Use \x11 and \x10 keys to change ASCII values "; }

int UnitRowOf(const TableScreen& t, int i) { return t.topRow + i; }

void OpenTableScreen(TableScreen& t, const TableWindow& w) {
  const int n = w.sizeRows;
  // The window leaves exactly n rows inside its frame: for n = 17 it spans rows 4 to 22 with units
  // on 5 to 21, for n = 16 rows 4 to 21 with units on 5 to 20.
  t.topRow = 12 - n / 2;
  t.bottomRow = 13 + n / 2 + (n % 2);
  if (w.keyLine) DrawKeyLine();
  tui::OpenWindow(kLeft, t.topRow, kRight, t.bottomRow, kWhite, kGrey, 1);
  DrawBlockFrame(t.topRow, t.bottomRow);
  // Written after the frame because it shares the top row with it.
  tui::WriteCentered(t.topRow, kWhite, kGrey, w.title);
  const int longest = LongestUnitName(t);
  // With longest at 20, a name and its two blanks end at column 37, the = stands at 38 and values
  // start at 40.
  t.valueColumn = longest + 20;
  for (int i = 1; i <= t.unitCount; ++i) {
    DrawUnitName(t, i, false);
    tui::WriteAt(longest + 18, UnitRowOf(t, i), kBlack, kGrey, "=");
  }
  if (!w.bottomText.empty()) {
    tui::WriteCentered(t.bottomRow, kWhite, kGrey, w.bottomText);
    // A column of 0 means there is no arrow to colour.
    if (w.leftArrowCol)
      tui::PaintAttr(w.leftArrowCol, t.bottomRow, w.leftArrowCol, t.bottomRow, kRed, kGrey);
    if (w.rightArrowCol)
      tui::PaintAttr(w.rightArrowCol, t.bottomRow, w.rightArrowCol, t.bottomRow, kRed, kGrey);
  }
  t.selectedRow = 1;
}

void DrawUnitName(const TableScreen& t, int i, bool highlighted) {
  tui::WriteAt(16, UnitRowOf(t, i), highlighted ? kWhite : kBlack, highlighted ? kRed : kGrey,
               " " + t.unitNames[i] + " ");
}

void ClearValueField(const TableScreen& t, int i, int width) {
  tui::ClearArea(t.valueColumn, UnitRowOf(t, i), t.valueColumn + width - 1, UnitRowOf(t, i), kBlack,
                 kGrey);
}

void WriteRowValue(const TableScreen& t, int i, const std::string& text, int width) {
  // Clearing first keeps the tail of a longer old value from showing behind a shorter one.
  ClearValueField(t, i, width);
  tui::WriteAt(t.valueColumn, UnitRowOf(t, i), i == t.selectedRow ? kRed : kBlue, kGrey, text);
}

void ShowOutOfRangeRow(const TableScreen& t, int i) {
  const int row = UnitRowOf(t, i);
  tui::ClearArea(t.valueColumn, row, t.valueColumn + kValueFieldWidth - 1, row, kGrey, kGrey);
  tui::WriteAt(t.valueColumn, row, kDarkGrey, kGrey, "OUT OF RANGE");
}

}  // namespace calc
