/*
 * Edits a fixed-length text by overwriting, one position at a time, without inserting or deleting.
 * WindowClockField fills in the place and colours; the caller supplies the layout and the check.
 * EditClockField redraws the text, reads a key, and either moves the cursor or offers the
 * character to the layout, checking the whole text again after each accepted one.
 */
#include "shell/utility/clock_field.h"

#include <utility>

#include "base/colours.h"
#include "tui/tui.h"

namespace utility {
namespace {

bool IsHalfOfDay(char c) { return c == 'A' || c == 'P' || c == 'a' || c == 'p'; }

// Whether `ch` may stand at the position that `slot` describes.
bool Takes(char slot, char ch) {
  if (slot == 'd') return ch >= '0' && ch <= '9';
  if (slot == 'h') return IsHalfOfDay(ch);
  return ch == slot;
}

}  // namespace

ClockFieldSetup WindowClockField(const std::string& layout,
                                 std::function<bool(const std::string&)> valid) {
  ClockFieldSetup setup;
  setup.col = 42;
  setup.row = 12;
  setup.fg = base::kLightCyan;
  setup.bg = base::kLightGrey;
  setup.layout = layout;
  setup.valid = std::move(valid);
  return setup;
}

// Changes `text` in place, so after a false result it may hold half-typed characters and the
// caller must not use it.
bool EditClockField(std::string& text, const ClockFieldSetup& setup) {
  const size_t last = text.size();
  size_t pos = 1;
  bool typed = false;
  bool invalid = !setup.valid(text);
  for (;;) {
    tui::WriteAt(setup.col, setup.row, setup.fg, setup.bg, text);
    tui::PlaceCursor(setup.col + static_cast<int>(pos) - 1, setup.row);
    tui::CursorOn();
    uint8_t key = tui::ReadMenuKey();
    tui::CursorOff();
    if (key == tui::kMenuMouseRightButton) key = tui::kKeyEsc;
    if (key == tui::kMenuMouseLeftButton) {
      // A click on the field puts the cursor there.
      int col = tui::input.mouseCol + 1;
      if (tui::input.mouseRow + 1 == setup.row && col >= setup.col &&
          col < setup.col + static_cast<int>(last)) {
        pos = static_cast<size_t>(col - setup.col + 1);
      }
      continue;
    }
    char ch = static_cast<char>(key);
    switch (key) {
      case tui::kKeyEsc:
        return false;
      case tui::kKeyEnter:
        if (!typed) return false;
        if (!invalid) return true;
        tui::Beep(1, 2000, 50);
        continue;
      case tui::kKeyHome:
        pos = 1;
        continue;
      case tui::kKeyEnd:
        pos = last;
        continue;
      case tui::kKeyRight:
        if (pos < last) ++pos;
        continue;
      case tui::kKeyLeft:
      case tui::kKeyBackspace:
        if (pos > 1) --pos;
        continue;
      default:
        break;
    }
    // Positions count from 1. In "12:15:07a" position 3 refuses a digit; typing ':' or pressing
    // Right moves on to position 4.
    char slot = pos <= setup.layout.size() ? setup.layout[pos - 1] : ' ';
    if (!Takes(slot, ch)) continue;
    text[pos - 1] = ch;
    // Retyping a separator only moves the cursor and does not count as input, so Enter after it
    // still returns false.
    if (slot == 'd' || slot == 'h') typed = true;
    ++pos;
    if (pos > last) pos = last;
    invalid = !setup.valid(text);
  }
}

}  // namespace utility
