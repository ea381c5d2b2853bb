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

ClockFieldSpec WindowClockField(const std::string& layout,
                                std::function<bool(const std::string&)> valid) {
  ClockFieldSpec spec;
  spec.col = 42;
  spec.row = 12;
  spec.fg = base::kLightCyan;
  spec.bg = base::kLightGrey;
  spec.layout = layout;
  spec.valid = std::move(valid);
  return spec;
}

bool EditClockField(std::string& text, const ClockFieldSpec& spec) {
  const size_t last = text.size();
  size_t pos = 1;
  bool typed = false;
  bool invalid = !spec.valid(text);
  for (;;) {
    tui::WriteAt(spec.col, spec.row, spec.fg, spec.bg, text);
    tui::PlaceCursor(spec.col + static_cast<int>(pos) - 1, spec.row);
    tui::CursorOn();
    uint8_t key = tui::ReadMenuKey();
    tui::CursorOff();
    if (key == tui::kMenuMouseRightButton) key = tui::kKeyEsc;
    if (key == tui::kMenuMouseLeftButton) {
      // A click on the field puts the cursor there.
      int col = tui::input.mouseCol + 1;
      if (tui::input.mouseRow + 1 == spec.row && col >= spec.col &&
          col < spec.col + static_cast<int>(last)) {
        pos = static_cast<size_t>(col - spec.col + 1);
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
    char slot = pos <= spec.layout.size() ? spec.layout[pos - 1] : ' ';
    if (!Takes(slot, ch)) continue;
    text[pos - 1] = ch;
    if (slot == 'd' || slot == 'h') typed = true;
    ++pos;
    if (pos > last) pos = last;
    invalid = !spec.valid(text);
  }
}

}  // namespace utility
