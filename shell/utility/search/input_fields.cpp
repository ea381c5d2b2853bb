/*
 * Runs the one-line fields of the search dialogs. Both fields loop over drawing, waiting in
 * ReadFieldKey, and acting on the key; left clicks are first turned into the key they stand for.
 * TextField passes other keys to EditWith, which changes the text and cursor, while CharField just
 * swaps its single letter. The ending key goes to search.lastKey, and the text is returned even
 * after Esc, so callers must look there before using it.
 */
#include "shell/utility/search/input_fields.h"

#include "base/colours.h"
#include "base/text.h"
#include "shell/utility/search/search_state.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace utility {
namespace {

constexpr size_t kMaxField = 80;

bool ClickOnAccept() {
  return tui::input.mouseRow + 1 == 17 && tui::input.mouseCol + 1 >= 33 &&
         tui::input.mouseCol + 1 <= 46;
}

// The key a wait gave, upper case; a click becomes Esc (right button) or 0.
uint8_t ReadFieldKey(bool& leftClick) {
  uint8_t key = tui::WaitKey();
  leftClick = false;
  if (key == 0 && tui::input.mouseButton == 2) return tui::kKeyEsc;
  if (key == 0 && tui::input.mouseButton == 1) leftClick = true;
  return static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(key)));
}

struct Editing {
  std::string text;
  size_t cursor;  // counted from 1
  // False while the offered text is still as given; the first visible character typed then
  // replaces it.
  bool touched = false;
};

void EditWith(Editing& e, uint8_t key, int width) {
  size_t length = e.text.size();
  switch (key) {
    case tui::kKeyHome:
      e.cursor = 1;
      break;
    case tui::kKeyEnd:
      // The cursor goes behind the last character, or onto it when the text fills the whole width.
      e.cursor = length + (length == static_cast<size_t>(width) ? 0 : 1);
      break;
    case tui::kKeyRight:
      if (e.cursor < length + 1) ++e.cursor;
      break;
    case tui::kKeyLeft:
      if (e.cursor > 1) --e.cursor;
      break;
    case tui::kKeyBackspace:
      // The cursor moves left first: from 4 it becomes 3, and the character at index 2 goes.
      if (e.cursor > 1) e.text.erase(--e.cursor - 1, 1);
      break;
    case tui::kKeyDel:
      if (e.cursor <= length) e.text.erase(e.cursor - 1, 1);
      break;
    default:
      break;
  }
  switch (key) {
    case tui::kKeyBackspace:
    case ' ':
    case tui::kKeyHome:
    case tui::kKeyLeft:
    case tui::kKeyRight:
    case tui::kKeyEnd:
    case tui::kKeyDel:
      e.touched = true;
      break;
    default:
      break;
  }
  // A blank has set `touched` above, so it is added to the offered text, while a letter clears
  // that text first.
  if (key >= 33 && key <= 126 && !e.touched) {
    e.text.clear();
    e.cursor = 1;
    e.touched = true;
  }
  // Typing at the end stops at width - 1 characters, but inserting further left can fill the
  // width, after which the last character drops off. With width 5, "ABCD" takes X at position 2 as
  // "AXBCD", and then Y at position 3 as "AXYBC".
  if (key >= 32 && key <= 126 && e.cursor != static_cast<size_t>(width)) {
    if (e.text.size() >= static_cast<size_t>(width)) e.text.erase(static_cast<size_t>(width) - 1);
    e.text.insert(e.cursor - 1, 1, static_cast<char>(key));
    ++e.cursor;
  }
}

}  // namespace

std::string TextField(const std::string& initial, int col, int row, int width, uint8_t fg,
                      uint8_t bg, TextFieldKind kind) {
  tui::PasteAsKeys paste;  // a pasted text is typed into the field
  Editing e{initial.substr(0, kMaxField), 0};
  e.cursor = e.text.size() + 1;
  for (;;) {
    // Clearing on every pass removes characters left over from a longer text.
    tui::ClearArea(col - 1, row, col + width - 1, row, fg, bg);
    tui::WriteAt(col, row, fg, bg, e.text);
    tui::PlaceCursor(col + static_cast<int>(e.cursor) - 1, row);
    tui::CursorOn();
    bool leftClick = false;
    uint8_t key = ReadFieldKey(leftClick);
    if (leftClick && (kind == kFieldClickAccepts || ClickOnAccept())) key = tui::kKeyEnter;
    tui::CursorOff();
    search.lastKey = key;
    if (key == tui::kKeyEsc) break;
    if (key == tui::kKeyEnter && !e.text.empty()) break;
    EditWith(e, key, width);
  }
  tui::ClearArea(19, 25, 40, 25, base::kLightGrey, base::kLightGrey);
  return e.text;
}

std::string CharField(const std::string& initial, int col, int row, uint8_t fg, uint8_t bg,
                      CharFieldKind kind) {
  std::string text = initial;
  for (;;) {
    tui::WriteAt(col, row, fg, bg, text);
    tui::PlaceCursor(col, row);
    tui::CursorOn();
    bool leftClick = false;
    uint8_t key = ReadFieldKey(leftClick);
    tui::CursorOff();
    if (leftClick) {
      int clickCol = tui::input.mouseCol + 1, clickRow = tui::input.mouseRow + 1;
      if (ClickOnAccept()) {
        // The columns are those of the words ZIP and ARJ in the finder's question.
        key = tui::kKeyEnter;
      } else if (kind == kCharArchiveType && clickRow == 13 && clickCol >= 35 && clickCol <= 37) {
        key = 'Z';
      } else if (kind == kCharArchiveType && clickRow == 13 && clickCol >= 42 && clickCol <= 44) {
        key = 'A';
      }
    }
    bool letter = key >= 'A' && key <= 'Z';
    // A drive field takes every letter, an archive field only A and Z; other keys leave the letter
    // unchanged.
    if (letter && (kind == kCharDrive || key == 'A' || key == 'Z')) text.assign(1, key);
    search.lastKey = key;
    if (key == tui::kKeyEnter || key == tui::kKeyEsc) return text;
  }
}

}  // namespace utility
