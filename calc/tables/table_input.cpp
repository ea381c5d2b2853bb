/*
 * Runs one input cycle of a conversion screen in two phases. ChooseRow loops over keys and clicks
 * until one leaves, changes the display or starts a number; TableInput then closes the window,
 * adjusts the display settings or hands the first key to TypeEntry. An accepted entry ends up in
 * enteredValue, from which ShowTable works out the rows of a factor table, while formula
 * categories go through ConvertFormula first. The CycleEnd result tells the caller whether to
 * redraw.
 */
#include "calc/tables/table_input.h"

#include "calc/calculator/calculator.h"
#include "calc/entry/entry_error.h"
#include "calc/entry/entry_typing.h"
#include "calc/entry/entry_validation.h"
#include "calc/entry/screen_input.h"
#include "calc/formulas/formula_categories.h"
#include "calc/tables/table_view.h"
#include "calc/tables/unit_tables.h"
#include "tui/input.h"
#include "tui/window.h"

namespace calc {
namespace {

bool IsFormula(const TableScreen& t) {
  return t.category >= kTemperature && t.category <= kFrequency;
}

// The key a left click stands for, or 0; a click on a unit row selects it.
uint8_t ClickKey(TableScreen& t, const ScreenInput& in) {
  // These column ranges cover the three labels drawn by DrawKeyLine, so the text there and the
  // numbers here have to change together.
  if (in.row == 25) {
    if (in.col >= 5 && in.col <= 26) return tui::kKeyAltS;
    if (in.col >= 33 && in.col <= 50) return tui::kKeyAltR;
    if (in.col >= 58 && in.col <= 73) return tui::kKeyAltC;
    return 0;
  }
  // The two arrows stand six columns apart in RoundoffLine, as 27 and 33 do here.
  if (in.row == t.bottomRow) {
    if (in.col == 27) return tui::kKeyLeft;
    if (in.col == 33) return tui::kKeyRight;
    return 0;
  }
  // The inverse of UnitRowOf: with topRow 8, a click on row 10 selects unit 2.
  int unit = in.row - t.topRow;
  if (unit >= 1 && unit <= t.unitCount && in.col >= 14 && in.col <= 67) t.selectedRow = unit;
  return 0;
}

// Phase 1: until a key that starts typing or changes the display.
uint8_t ChooseRow(TableScreen& t) {
  for (;;) {
    DrawUnitName(t, t.selectedRow, true);
    tui::PlaceCursor(t.valueColumn, UnitRowOf(t, t.selectedRow));
    tui::CursorOn();
    ScreenInput in = ReadScreenInput();
    tui::CursorOff();
    // Saved before ClickKey, which can move the selection itself and still return 0. Comparing
    // afterwards repaints both names for clicks and keys alike.
    const int before = t.selectedRow;
    uint8_t key = in.key;
    if (in.button == 2) key = tui::kKeyEsc;
    if (in.button == 1) key = ClickKey(t, in);
    if (key == tui::kKeyEsc) return key;
    MoveSelection(t, key, t.unitCount);
    if (t.selectedRow != before) {
      DrawUnitName(t, before, false);
      DrawUnitName(t, t.selectedRow, true);
    }
    if (key == tui::kKeyAltC) {
      RunCalculator();
      continue;
    }
    if (key == tui::kKeyLeft || key == tui::kKeyRight || key == tui::kKeyAltR ||
        key == tui::kKeyAltS || IsNumberStart(key))
      return key;
  }
}

void ChangeDisplay(TableScreen& t, uint8_t key) {
  switch (key) {
    case tui::kKeyLeft:
      StepDigits(t.display, -1);
      break;
    case tui::kKeyRight:
      StepDigits(t.display, 1);
      break;
    case tui::kKeyAltR:
      ChooseReal(t.display);
      break;
    case tui::kKeyAltS:
      ChooseScientific(t.display);
      break;
    default:
      break;
  }
}

// A rejected entry returns before anything in t changes, and afterEnter keeps the false that
// TableInput gave it.
CycleEnd Enter(TableScreen& t, const std::string& text, bool& afterEnter) {
  CheckedEntry entry = CheckTableEntry(t, text);
  if (entry.verdict != EntryVerdict::kAccepted) {
    ShowEntryError(entry.verdict == EntryVerdict::kIllegal, t.valueColumn,
                   UnitRowOf(t, t.selectedRow), text);
    return CycleEnd::kRejected;
  }
  t.enteredValue = entry.value;
  t.entryText = text;
  if (IsFormula(t)) ConvertFormula(t, entry.value, true);
  afterEnter = true;
  return CycleEnd::kShow;
}

}  // namespace

bool MoveSelection(TableScreen& t, uint8_t key, int rows) {
  int& row = t.selectedRow;
  // TEMPERATURE/HUMIDITY: the keys do not wrap into the index row.
  const bool humidity = t.category == kTemperatureHumidity;
  // Rows run from 1 to rows and wrap: with 5 rows, Up on row 1 goes to 5 and Down on row 5 goes to
  // 1. A key held back by the humidity rule still returns true, because it was a navigation key.
  switch (key) {
    case tui::kKeyUp:
      if (!(humidity && row == 1)) row = row > 1 ? row - 1 : rows;
      return true;
    case tui::kKeyDown:
      if (!(humidity && row == 2)) row = row < rows ? row + 1 : 1;
      return true;
    case tui::kKeyHome:
      row = 1;
      return true;
    case tui::kKeyEnd:
      if (!(humidity && row == 1)) row = rows;
      return true;
    default:
      return false;
  }
}

CycleEnd TableInput(TableScreen& t, bool& afterEnter) {
  afterEnter = false;
  uint8_t key = ChooseRow(t);
  if (key == tui::kKeyEsc) {
    tui::CloseWindow();
    return CycleEnd::kLeave;
  }
  // ChooseRow returns only Esc, number starts and the four display keys, so what is left here
  // changes the display.
  if (!IsNumberStart(key)) {
    ChangeDisplay(t, key);
    return CycleEnd::kShow;
  }
  std::string text;
  TypingEnd end = TypeEntry(t, key, TypingRules{IsNumberKey, 18, kValueFieldWidth}, text);
  switch (end) {
    case TypingEnd::kEsc:
      tui::CloseWindow();
      return CycleEnd::kLeave;
    case TypingEnd::kEnter:
      return Enter(t, text, afterEnter);
    default:
      // The typed text is dropped; a formula category computes again from the
      // entered value in the unit of the row selected now.
      if (IsFormula(t)) ConvertFormula(t, t.enteredValue, true);
      return CycleEnd::kShow;
  }
}

}  // namespace calc
