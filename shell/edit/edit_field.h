// The one-line editor of the menu's dialogs. Typing a character first
// replaces the value shown (unless the field was moved in first); a value
// longer than the field scrolls sideways, and the text takes at most
// `maxLen` characters, so that no stored character is ever dropped.
#pragma once

#include <cstdint>
#include <string>

namespace edit {

struct FieldSetup {
  int col = 0, row = 0;  // where the text starts
  int width = 1;         // cells shown
  uint8_t fg = 0, bg = 0;
  size_t maxLen = 80;      // the longest text the field takes
  bool upperKeys = false;  // keys upper-cased (the swap and move dialogs)
  int saveRow = 0;         // the dialog's bottom row: a click on its save hint is F2
};

struct FieldResult {
  std::string text;
  uint8_t key = 0;       // Tab, Enter, Esc, F2, F3, Up or Down
  bool clicked = false;  // a left click ended it (tui::input tells where)
};

FieldResult EditField(const std::string& initial, const FieldSetup& setup);

}  // namespace edit
