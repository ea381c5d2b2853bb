/*
 * Runs the pop-up calculator. The loop in RunCalculator draws the line, turns a click into the key
 * it stands for and hands the key to CalculatorKey, which changes the state and leaves the screen
 * alone. Enter leads on to Evaluate, which puts the result in place of the equation, so that it
 * can be edited as the start of the next one. A failure travels back in evalError, and the loop
 * answers it with a beep.
 */
#include "calc/calculator/calculator.h"

#include <algorithm>

#include "base/colours.h"
#include "calc/calculator/expression.h"
#include "calc/entry/digit_text.h"
#include "calc/entry/number_parse.h"
#include "calc/entry/screen_input.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

constexpr int kLineRow = 11, kKeysRow = 12;

bool IsEquationKey(uint8_t key) {
  switch (key) {
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '.':
    case '/':
    case 'E':
    case 'R':
    case '^':
      return true;
    default:
      return key >= '0' && key <= '9';
  }
}

// A full text loses its last character; typed after its end, that is the
// character just typed, and the cursor stays after the end.
void InsertAtCursor(CalculatorState& s, char ch) {
  if (s.calcCursor == kCalcTextMax) return;
  s.calcText.insert(static_cast<size_t>(s.calcCursor - 1), 1, ch);
  if (s.calcText.size() > static_cast<size_t>(kCalcTextMax)) s.calcText.pop_back();
  s.calcCursor = std::min(s.calcCursor + 1, static_cast<int>(s.calcText.size()) + 1);
}

// On failure the equation stays in the line, without its blanks, to be corrected. The cursor is
// set last because both outcomes change the length of the text.
void Evaluate(CalculatorState& s) {
  Evaluation e = EvaluateExpression(s.calcText);
  bool failed =
      e.evalError || ParseNumber(e.result).errorPos != 0 || CheckExponent(e.result, "").failed;
  s.calcText = WithoutBlanks(s.calcText);
  if (failed) {
    s.evalError = true;
  } else {
    // An equation is kept for F2 when normalizing splits it into several words, so Enter on a
    // shown result such as "15" leaves the earlier equation in place.
    if (NormalizeExpression(s.calcText).wordCount > 1) s.lastEquation = s.calcText;
    s.lastResult = FormatCalcResult(e.result);
    s.calcText = s.lastResult;
  }
  s.calcCursor = static_cast<int>(s.calcText.size()) + 1;
}

void DrawWindow() {
  tui::OpenWindow(14, 10, 67, 13, base::kRed, base::kCyan, 6);
  tui::WriteCentered(10, base::kWhite, base::kCyan, " Calculator ");
  tui::WriteCentered(kKeysRow, base::kWhite, base::kCyan,
                     "F1 Help       F2 Equation       F3 Clear");
  // These three repaints colour the names F1, F2 and F3 within the centred line. ClickKey relies
  // on the same columns, so a change to the text means new columns in both.
  tui::PaintAttr(18, kKeysRow, 21, kKeysRow, base::kRed, base::kCyan);
  tui::PaintAttr(34, kKeysRow, 35, kKeysRow, base::kRed, base::kCyan);
  tui::PaintAttr(52, kKeysRow, 53, kKeysRow, base::kRed, base::kCyan);
}

void DrawLine(const CalculatorState& s) {
  tui::CursorOn();
  tui::ClearArea(16, kLineRow, 65, kLineRow, base::kYellow, base::kRed);
  tui::WriteAt(16, kLineRow, base::kYellow, base::kRed, s.calcText);
  // Cursor 1 is column 16, the first of the field; after a full text it stands in column 66, just
  // past the field.
  tui::PlaceCursor(15 + s.calcCursor, kLineRow);
}

// A left click is Enter, except on the key names of row 12.
uint8_t ClickKey(const ScreenInput& in) {
  if (in.button == 2) return tui::kKeyEsc;
  if (in.row == kKeysRow) {
    if (in.col >= 20 && in.col <= 26) return tui::kKeyF1;
    if (in.col >= 34 && in.col <= 44) return tui::kKeyF2;
    if (in.col >= 52 && in.col <= 60) return tui::kKeyF3;
  }
  return tui::kKeyEnter;
}

}  // namespace

void CalculatorKey(CalculatorState& s, uint8_t key) {
  const int end = static_cast<int>(s.calcText.size()) + 1;
  switch (key) {
    case tui::kKeyF2:
      s.calcText = s.lastEquation;
      s.calcCursor = static_cast<int>(s.calcText.size()) + 1;
      return;
    case tui::kKeyF3:
      s.calcText.clear();
      s.calcCursor = 1;
      return;
    case tui::kKeyRight:
      if (s.calcCursor < end) ++s.calcCursor;
      return;
    case tui::kKeyLeft:
      if (s.calcCursor > 1) --s.calcCursor;
      return;
    case tui::kKeyBackspace:
      // The cursor steps back first: in "12" with cursor 3 it becomes 2, and index 1, the "2", is
      // erased.
      if (s.calcCursor > 1) s.calcText.erase(static_cast<size_t>(--s.calcCursor - 1), 1);
      return;
    case tui::kKeyDel:
      if (s.calcCursor < end) s.calcText.erase(static_cast<size_t>(s.calcCursor - 1), 1);
      return;
    case tui::kKeyHome:
      s.calcCursor = 1;
      return;
    case tui::kKeyEnd:
      s.calcCursor = end;
      return;
    case tui::kKeyEnter:
      if (!s.calcText.empty()) Evaluate(s);
      return;
    default:
      if (IsEquationKey(key)) InsertAtCursor(s, static_cast<char>(key));
      return;
  }
}

void RunCalculator() {
  DrawWindow();
  tui::PasteAsKeys paste;  // a pasted equation is typed into the line
  CalculatorState s;
  for (;;) {
    // Cleared before each key, so that the beep belongs to the key just handled.
    s.evalError = false;
    DrawLine(s);
    ScreenInput in = ReadScreenInput();
    uint8_t key = in.button != 0 ? ClickKey(in) : in.key;
    if (key == tui::kKeyEsc) break;
    if (key == tui::kKeyF1) {
      CalculatorHelp();
      continue;
    }
    if (key == tui::kKeyF3) tui::ClearArea(16, kLineRow, 65, kLineRow, base::kYellow, base::kBlack);
    CalculatorKey(s, key);
    if (s.evalError) tui::Beep(1, 500, 50);
  }
  tui::CursorOff();
  tui::CloseWindow();
}

}  // namespace calc
