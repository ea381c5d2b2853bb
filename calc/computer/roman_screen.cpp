/*
 * Runs an interactive screen of two rows, a number and its Roman numeral, where an entry in either
 * row fills in the other. RunRomanScreen prepares the table, draws the window and the list of
 * values, then repeats RomanInput until it returns false. Each pass reads one input, which may
 * move the selection, change the display setting, open the calculator or begin typing. Typed text
 * goes to EnterRoman, which changes the two row texts together and only after the entry has passed
 * its checks.
 */
#include <cmath>

#include "base/colours.h"
#include "calc/calculator/calculator.h"
#include "calc/computer/roman_numerals.h"
#include "calc/entry/entry_error.h"
#include "calc/entry/entry_typing.h"
#include "calc/entry/entry_validation.h"
#include "calc/entry/screen_input.h"
#include "calc/tables/conversion_tools.h"
#include "calc/tables/table_input.h"
#include "calc/tables/table_view.h"
#include "calc/tables/unit_tables.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

// The values start at 1 because they index rowTexts and unitNames and also serve as offsets from
// topRow in ClickRoman.
enum RomanRow { kNumberRow = 1, kNumeralRow = 2 };

constexpr int kWindowRows = 19;

bool IsRomanLetter(uint8_t key) {
  switch (key) {
    case 'C':
    case 'D':
    case 'I':
    case 'L':
    case 'M':
    case 'V':
    case 'X':
      return true;
    default:
      return false;
  }
}

// The numeral row takes digits and signs as well. They are weeded out on Enter: "X5" sums to 10,
// whose numeral "X" differs from the text, so FromRoman marks it invalid.
bool AcceptsRomanKey(int row, uint8_t key) {
  return IsNumberKey(row, key) || (row == kNumeralRow && IsRomanLetter(key));
}

bool StartsRomanTyping(int row, uint8_t key) {
  return IsNumberStart(key) || (row == kNumeralRow && IsRomanLetter(key));
}

void ShowRomanValues() {
  static const char* const kValues[] = {
      "I    = 1   XII   = 12   XXXV = 35   C    = 100",
      "II   = 2   XIII  = 13   XL   = 40   CC   = 200",
      "III  = 3   XIV   = 14   XLV  = 45   CCC  = 300",
      "IV   = 4   XV    = 15   L    = 50   CD   = 400",
      "V    = 5   XVI   = 16   LV   = 55   D    = 500",
      "VI   = 6   XVII  = 17   LX   = 60   DC   = 600",
      "VII  = 7   XVIII = 18   LXV  = 65   DCC  = 700",
      "VIII = 8   XIX   = 19   LXX  = 70   DCCC = 800",
      "IX   = 9   XX    = 20   LXXV = 75   CM   = 900",
      "X    = 10  XXV   = 25   LXXX = 80   M    = 1000",
      "XI   = 11  XXX   = 30   XC   = 90   MM   = 2000",
  };
  tui::WriteAt(16, 6, base::kBlack, base::kLightGrey, tui::RepeatChar(49, static_cast<char>(196)));
  tui::WriteCentered(7, base::kWhite, base::kLightGrey, "ROMAN NUMERAL VALUES");
  for (int i = 0; i < 11; ++i) tui::WriteAt(17, 9 + i, base::kBlack, base::kLightGrey, kValues[i]);
  tui::WriteAt(17, 21, base::kBlack, base::kLightGrey,
               "Example:  MCMXCIII = M + CM + XC + III = 1993");
  tui::WriteAt(17, 22, base::kBlack, base::kLightGrey,
               "Dash over a letter multiplies the value by 1000");
  // The lines above are written in black, so the white of the values has to be painted after them.
  // Text starts at column 17 and the first value stands 7 characters in, hence column 24.
  for (int col : {24, 35, 47, 60})
    tui::PaintAttr(col, 9, col + (col == 24 ? 2 : 3), 20, base::kWhite, base::kLightGrey);
}

void ShowRomanRows(const TableScreen& t) {
  for (int i = kNumberRow; i <= kNumeralRow; ++i)
    WriteRowValue(t, i, t.rowTexts[i], kValueFieldWidth);
}

// The numeral of an accepted number entry: digit by digit when it is written
// as one to four digits, else from its whole value (a fraction has none).
std::string NumeralOfEntry(const std::string& entry, double value) {
  // Short digit texts skip the conversion through double. Leading zeros add no letters, so "0012"
  // gives "XII".
  bool digits = !entry.empty() && entry.size() <= 4 &&
                entry.find_first_not_of("0123456789") == std::string::npos;
  if (digits) return ToRoman(entry);
  // An entry such as 12.5 is still accepted, but its numeral row becomes empty.
  if (std::floor(value) != value) return "";
  // The cast cannot overflow, because EnterRoman lets through only values from 1 to 3999. "1E3"
  // arrives here as 1000 and gives "M".
  return ToRoman(std::to_string(static_cast<int>(value)));
}

// Enter in one of the two rows; false when the entry is rejected.
bool EnterRoman(TableScreen& t, const std::string& text) {
  if (t.selectedRow == kNumberRow) {
    CheckedEntry entry = CheckEntry(text);
    EntryVerdict verdict = entry.verdict;
    // Zero is reported as illegal, while other values below 1, such as 0.5 or -5, are reported as
    // out of range.
    if (verdict == EntryVerdict::kAccepted && entry.value == 0) verdict = EntryVerdict::kIllegal;
    if (verdict == EntryVerdict::kAccepted && (entry.value > 3999 || entry.value < 1))
      verdict = EntryVerdict::kOutOfRange;
    if (verdict != EntryVerdict::kAccepted) {
      ShowEntryError(verdict == EntryVerdict::kIllegal, t.valueColumn, UnitRowOf(t, kNumberRow),
                     text);
      return false;
    }
    t.rowTexts[kNumberRow] = text;
    t.rowTexts[kNumeralRow] = NumeralOfEntry(text, entry.value);
    return true;
  }
  RomanValue value = FromRoman(text);
  // Empty text needs its own test: FromRoman("") yields "0", whose numeral is also empty, so the
  // comparison there finds no difference. "IIII" fails that comparison, since 4 is written "IV".
  if (text.empty() || value.invalid) {
    ShowEntryError(true, t.valueColumn, UnitRowOf(t, kNumeralRow), text);
    return false;
  }
  t.rowTexts[kNumberRow] = value.numberText;
  t.rowTexts[kNumeralRow] = text;
  return true;
}

// A left click on the window's rows selects the number row or, further
// down, the numeral row.
void ClickRoman(TableScreen& t, const ScreenInput& in) {
  // Clicks on the border rows or outside the columns leave the selection alone.
  if (in.col < 14 || in.col > 67 || in.row <= t.topRow || in.row >= t.bottomRow) return;
  t.selectedRow = in.row == t.topRow + kNumberRow ? kNumberRow : kNumeralRow;
}

void ChangeDisplay(TableScreen& t, uint8_t key) {
  if (key == tui::kKeyLeft) StepDigits(t.display, -1);
  if (key == tui::kKeyRight) StepDigits(t.display, 1);
  if (key == tui::kKeyAltR) ChooseReal(t.display);
  if (key == tui::kKeyAltS) ChooseScientific(t.display);
}

// One input of the roman screen; false when the screen is left.
bool RomanInput(TableScreen& t) {
  DrawUnitName(t, t.selectedRow, true);
  tui::PlaceCursor(t.valueColumn, UnitRowOf(t, t.selectedRow));
  tui::CursorOn();
  ScreenInput in = ReadScreenInput();
  tui::CursorOff();
  // Kept so that the name of the row that loses the selection can be redrawn below; the newly
  // selected one is drawn at the start of the next pass.
  const int before = t.selectedRow;
  if (in.button == 2 || (in.button == 0 && in.key == tui::kKeyEsc)) return false;
  if (in.button == 1) ClickRoman(t, in);
  if (in.button == 0) {
    MoveSelection(t, in.key, 2);
    if (in.key == tui::kKeyAltC) RunCalculator();
    ChangeDisplay(t, in.key);
  }
  if (t.selectedRow != before) DrawUnitName(t, before, false);
  if (in.button != 0 || !StartsRomanTyping(t.selectedRow, in.key)) return true;
  std::string text;
  // The limit of 18 leaves room for the longest canonical numeral, MMMDCCCLXXXVIII (3888), with 15
  // letters.
  TypingEnd end = TypeEntry(t, in.key, TypingRules{AcceptsRomanKey, 18, kValueFieldWidth}, text);
  // Esc or a right click while typing leaves the whole screen, not just the entry.
  if (end == TypingEnd::kEsc) return false;
  // The arrows, Alt-R and Alt-S drop the typed text; the rows show again.
  if (end == TypingEnd::kEnter && !EnterRoman(t, text)) return true;
  ShowRomanRows(t);
  return true;
}

}  // namespace

void RunRomanScreen(const std::string& titleWord) {
  ResetTable(table, kRomanNumerals, titleWord);
  table.unitCount = 2;
  table.unitNames[kNumberRow] = "number value";
  table.unitNames[kNumeralRow] = "roman numeral";
  OpenTableScreen(table, TableWindow{kWindowRows, TableTitle(titleWord), "", 0, 0, true});
  tui::ClearArea(1, 25, 80, 25, base::kLightGrey, base::kLightGrey);
  ShowRomanValues();
  // All the work happens in the condition; the loop ends on Esc or a right click.
  while (RomanInput(table)) {
  }
  tui::CloseWindow();
}

}  // namespace calc
