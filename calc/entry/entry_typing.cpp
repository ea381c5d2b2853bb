/*
 * Edits one line of text in the value field of the selected row until a key or click ends it.
 * TypeEntry reads the inputs, EndsTyping decides which keys finish, and the caller's rules decide
 * which characters are added. Nothing is validated or stored in the table here; the caller gets
 * the text and the way typing ended.
 */
#include "calc/entry/entry_typing.h"

#include "base/colours.h"
#include "calc/calculator/calculator.h"
#include "calc/entry/screen_input.h"
#include "calc/tables/table_view.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

// Sets end only when it returns true, so the caller must not read it otherwise.
bool EndsTyping(uint8_t key, TypingEnd& end) {
  switch (key) {
    case tui::kKeyEnter:
      end = TypingEnd::kEnter;
      return true;
    case tui::kKeyEsc:
      end = TypingEnd::kEsc;
      return true;
    case tui::kKeyLeft:
      end = TypingEnd::kLeft;
      return true;
    case tui::kKeyRight:
      end = TypingEnd::kRight;
      return true;
    case tui::kKeyAltR:
      end = TypingEnd::kAltR;
      return true;
    case tui::kKeyAltS:
      end = TypingEnd::kAltS;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsNumberStart(uint8_t key) {
  return key == '+' || key == '-' || key == '.' || (key >= '0' && key <= '9');
}

// The row is ignored; the parameter makes the function fit the accepts pointer of TypingRules.
bool IsNumberKey(int, uint8_t key) { return IsNumberStart(key) || key == 'E'; }

TypingEnd TypeEntry(const TableScreen& t, uint8_t first, const TypingRules& rules,
                    std::string& text) {
  const int row = UnitRowOf(t, t.selectedRow);
  ClearValueField(t, t.selectedRow, rules.clearWidth);
  // The first character is not tested against the rules, so the caller must have checked it.
  text.assign(1, static_cast<char>(first));
  tui::WriteAt(t.valueColumn, row, base::kRed, base::kLightGrey, text);
  for (;;) {
    tui::PlaceCursor(t.valueColumn + static_cast<int>(text.size()), row);
    tui::CursorOn();
    ScreenInput in = ReadScreenInput();
    uint8_t key = in.key;
    // A left click counts as Enter and a right click as Esc.
    if (in.button == 1) key = tui::kKeyEnter;
    if (in.button == 2) key = tui::kKeyEsc;
    TypingEnd end;
    if (EndsTyping(key, end)) return end;
    if (key == tui::kKeyBackspace) {
      // Erasing the last character does not end the typing, so Enter can return an empty text.
      if (!text.empty()) {
        text.pop_back();
        tui::WriteAt(t.valueColumn + static_cast<int>(text.size()), row, base::kRed,
                     base::kLightGrey, " ");
      }
    } else if (key == tui::kKeyAltC) {
      RunCalculator();
    } else if (in.button == 0 && rules.accepts(t.selectedRow, key) &&
               static_cast<int>(text.size()) < rules.maxLength) {
      // The text's length gives the column, so the character is drawn before it is appended.
      tui::WriteAt(t.valueColumn + static_cast<int>(text.size()), row, base::kRed, base::kLightGrey,
                   std::string(1, static_cast<char>(key)));
      text += static_cast<char>(key);
    }
  }
}

}  // namespace calc
