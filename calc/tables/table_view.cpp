/*
 * Draws the conversion window and its rows. OpenTableScreen sets topRow, bottomRow and valueColumn
 * in the TableScreen, and the row functions place their output by these, so it has to run before
 * them. It measures the names already in t, which means the units must be loaded first.
 */
#include "calc/tables/table_view.h"

#include "base/colours.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

constexpr int kLeft = 14, kRight = 67;

void DrawKeyLine() {
  tui::WriteAt(5, 25, base::kBlack, base::kLightGrey,
               "Alt-S Scientic Numbers      Alt-R Real Numbers       Alt-C Calculator");
  // Recolours the five cells of each Alt key name within the text just written.
  tui::PaintAttr(5, 25, 9, 25, base::kRed, base::kLightGrey);
  tui::PaintAttr(33, 25, 37, 25, base::kRed, base::kLightGrey);
  tui::PaintAttr(58, 25, 62, 25, base::kRed, base::kLightGrey);
}

// The 53 cells reach columns 14 to 66. The side loop includes the top and bottom rows, so it fills
// all four corners.
void DrawBlockFrame(int top, int bottom) {
  const uint8_t attr = tui::MakeAttr(base::kWhite, base::kLightGrey);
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
  // Leaves exactly n rows between the borders, near the middle of the screen: n = 9 gives rows 8
  // and 18, n = 8 gives 8 and 17. The remainder adds the extra row for an odd n.
  t.topRow = 12 - n / 2;
  t.bottomRow = 13 + n / 2 + (n % 2);
  if (w.keyLine) DrawKeyLine();
  tui::OpenWindow(kLeft, t.topRow, kRight, t.bottomRow, base::kWhite, base::kLightGrey, 1);
  DrawBlockFrame(t.topRow, t.bottomRow);
  // Comes after the frame, which would otherwise overwrite the title on the top row.
  tui::WriteCentered(t.topRow, base::kWhite, base::kLightGrey, w.title);
  const int longest = LongestUnitName(t);
  // With a longest name of 10, the padded name fills columns 16 to 27, "=" stands at 28 and the
  // values start at 30.
  t.valueColumn = longest + 20;
  for (int i = 1; i <= t.unitCount; ++i) {
    DrawUnitName(t, i, false);
    tui::WriteAt(longest + 18, UnitRowOf(t, i), base::kBlack, base::kLightGrey, "=");
  }
  if (!w.bottomText.empty()) {
    tui::WriteCentered(t.bottomRow, base::kWhite, base::kLightGrey, w.bottomText);
    // Column 0 means no arrow to paint.
    if (w.leftArrowCol)
      tui::PaintAttr(w.leftArrowCol, t.bottomRow, w.leftArrowCol, t.bottomRow, base::kRed,
                     base::kLightGrey);
    if (w.rightArrowCol)
      tui::PaintAttr(w.rightArrowCol, t.bottomRow, w.rightArrowCol, t.bottomRow, base::kRed,
                     base::kLightGrey);
  }
  t.selectedRow = 1;
}

void DrawUnitName(const TableScreen& t, int i, bool highlighted) {
  tui::WriteAt(16, UnitRowOf(t, i), highlighted ? base::kWhite : base::kBlack,
               highlighted ? base::kRed : base::kLightGrey, " " + t.unitNames[i] + " ");
}

void ClearValueField(const TableScreen& t, int i, int width) {
  tui::ClearArea(t.valueColumn, UnitRowOf(t, i), t.valueColumn + width - 1, UnitRowOf(t, i),
                 base::kBlack, base::kLightGrey);
}

void WriteRowValue(const TableScreen& t, int i, const std::string& text, int width) {
  // Clearing first keeps the tail of a longer old text from showing behind a shorter new one.
  ClearValueField(t, i, width);
  tui::WriteAt(t.valueColumn, UnitRowOf(t, i), i == t.selectedRow ? base::kRed : base::kBlue,
               base::kLightGrey, text);
}

void ShowOutOfRangeRow(const TableScreen& t, int i) {
  const int row = UnitRowOf(t, i);
  tui::ClearArea(t.valueColumn, row, t.valueColumn + kValueFieldWidth - 1, row, base::kLightGrey,
                 base::kLightGrey);
  tui::WriteAt(t.valueColumn, row, base::kDarkGrey, base::kLightGrey, "OUT OF RANGE");
}

}  // namespace calc
