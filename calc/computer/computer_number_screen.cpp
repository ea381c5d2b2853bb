/*
 * Runs the screen that shows one value in five notations. RunComputerNumbers prepares the shared
 * table and repeats ComputerInput, which handles one key or click for the selected row; a fitting
 * first digit passes control to TypeComputerEntry for the rest of the entry. New values go through
 * Convert, which recalculates the row texts and redraws them. Those texts live in one static
 * object that is emptied at each opening.
 */
#include "base/colours.h"
#include "calc/computer/computer_numbers.h"
#include "calc/entry/entry_error.h"
#include "calc/entry/entry_typing.h"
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

constexpr int kFieldWidth = 36;
constexpr int kLeftArrowCol = 25, kRightArrowCol = 31;

bool AcceptsComputerKey(int row, uint8_t key) {
  bool digit = key >= '0' && key <= '9';
  switch (row) {
    case kDecRow:
      return digit;
    case kHexRow:
      return digit || (key >= 'A' && key <= 'F');
    case kOctRow:
      return key >= '0' && key <= '7';
    case kBinRow:
      return key == '0' || key == '1';
    // The Char row ends up here too: ComputerInput converts its keys without asking this function.
    default:
      return false;
  }
}

ComputerNumberTexts& Texts() {
  static ComputerNumberTexts texts;
  return texts;
}

void ShowComputerRows(const TableScreen& t) {
  for (int i = 1; i <= kComputerRows; ++i) {
    const int row = UnitRowOf(t, i);
    // The field is cleared first because a new text can be shorter than the one it replaces. Its
    // 36 columns hold the 32 digits of a full binary pattern.
    tui::ClearArea(t.valueColumn, row, t.valueColumn + kFieldWidth - 1, row, base::kBlack,
                   base::kLightGrey);
    const bool red = i == kCharRow || i == t.selectedRow;
    tui::WriteAt(t.valueColumn, row, red ? base::kRed : base::kBlue, base::kLightGrey,
                 Texts().row[i]);
  }
}

void Convert(TableScreen& t, const std::string& entry) {
  ConvertComputerNumber(Texts(), t.selectedRow, entry);
  ShowComputerRows(t);
}

// Redraws the name of the old row as not selected; the new row's name is highlighted when
// ComputerInput next runs.
void SelectRow(TableScreen& t, int row) {
  if (row == t.selectedRow) return;
  DrawUnitName(t, t.selectedRow, false);
  t.selectedRow = row;
}

// The step starts from the Dec text whichever row is selected. Dec must be selected before
// Convert, which takes its entry as a text of the selected row.
void StepCode(TableScreen& t, int step) {
  std::string dec = StepCharacterCode(Texts().row[kDecRow], step);
  SelectRow(t, kDecRow);
  Convert(t, dec);
}

// Phase 2: typing in the Dec, Hex, Oct or Bin row. False when the screen is left.
bool TypeComputerEntry(TableScreen& t, uint8_t first) {
  std::string text;
  TypingRules rules{AcceptsComputerKey, t.selectedRow == kBinRow ? 31 : 18, kFieldWidth};
  TypingEnd end = TypeEntry(t, first, rules, text);
  if (end == TypingEnd::kEsc) return false;
  // An entry ended by something other than Enter or Esc is converted without the check below; a
  // Dec text above 2147483647 then counts as 0 for the other rows.
  if (end != TypingEnd::kEnter) {
    Convert(t, text);
    return true;
  }
  // A refused entry does not reach Convert, so the row texts keep their earlier values.
  ComputerEntry verdict = CheckComputerEntry(t.selectedRow, text);
  if (verdict == ComputerEntry::kAccepted) {
    Convert(t, text);
  } else {
    ShowEntryError(verdict == ComputerEntry::kIllegal, t.valueColumn, UnitRowOf(t, t.selectedRow),
                   text);
  }
  return true;
}

// One key or click of phase 1; false when the screen is left.
bool ComputerInput(TableScreen& t) {
  DrawUnitName(t, t.selectedRow, true);
  tui::PlaceCursor(t.valueColumn, UnitRowOf(t, t.selectedRow));
  tui::CursorOn();
  ScreenInput in = ReadScreenInput();
  tui::CursorOff();
  if (in.button == 2 || (in.button == 0 && in.key == tui::kKeyEsc)) return false;
  if (in.button == 1) {
    if (in.row == t.bottomRow && in.col == kLeftArrowCol) StepCode(t, -1);
    if (in.row == t.bottomRow && in.col == kRightArrowCol) StepCode(t, 1);
    return true;
  }
  if (t.selectedRow == kCharRow) {
    // Every key is the character to convert, a letter in its own case.
    Convert(t, std::string(1, static_cast<char>(in.rawKey)));
  } else if (in.key == tui::kKeyLeft || in.key == tui::kKeyRight) {
    StepCode(t, in.key == tui::kKeyLeft ? -1 : 1);
    return true;
  } else if (AcceptsComputerKey(t.selectedRow, in.key)) {
    return TypeComputerEntry(t, in.key);
  }
  const int before = t.selectedRow;
  if (MoveSelection(t, in.key, kComputerRows) && t.selectedRow != before) {
    int now = t.selectedRow;
    // MoveSelection has already changed selectedRow. The old row is put back so that SelectRow can
    // see the change and take the highlight off the right name.
    t.selectedRow = before;
    SelectRow(t, now);
  }
  return true;
}

}  // namespace

void RunComputerNumbers() {
  tui::ClearArea(1, 25, 80, 25, base::kLightGrey, base::kLightGrey);
  ResetTable(table, kComputerNumbers, "COMPUTER NUMBERS");
  // Rows count from 1, so the first name is a filler; the others follow the order of ComputerRow.
  static const char* const kNames[] = {"", "Dec", "Hex", "Oct", "Char", "Bin"};
  table.unitCount = kComputerRows;
  for (int i = 1; i <= kComputerRows; ++i) table.unitNames[i] = kNames[i];
  Texts() = ComputerNumberTexts();
  OpenTableScreen(table, TableWindow{kComputerRows, " " + table.titleWord + " ", AsciiLine(),
                                     kLeftArrowCol, kRightArrowCol, false});
  while (ComputerInput(table)) {
  }
  tui::CloseWindow();
  tui::ClearArea(1, 25, 80, 25, base::kLightGrey, base::kLightGrey);
}

}  // namespace calc
