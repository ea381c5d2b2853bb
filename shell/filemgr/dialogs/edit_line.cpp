/*
 * Runs a one-line input field: each round redraws the text, places the cursor and waits for a key,
 * which ends the edit, changes the field or recalls a history line. Enter and Esc both return the
 * text with the key, so only the key tells a caller whether the text was accepted.
 */
#include "shell/filemgr/dialogs/edit_line.h"

#include "tui/tui.h"

namespace filemgr {
namespace {

struct Field {
  std::string text;
  int cursor = 1;  // 1-based place in the text
  int width = 0;
  bool firstKey = true;

  int Length() const { return static_cast<int>(text.size()); }
  // Behind the text, or on its last character when it fills the field.
  int CursorBehind() const { return Length() < width ? Length() + 1 : width; }

  void Insert(char ch) {
    // The first typed character replaces the initial text; an editing key or a space clears
    // firstKey beforehand and so keeps it.
    if (firstKey) {
      text.clear();
      cursor = 1;
      firstKey = false;
    }
    if (cursor >= width) return;
    text.insert(static_cast<size_t>(cursor - 1), 1, ch);
    if (Length() > width) text.resize(static_cast<size_t>(width));
    ++cursor;
  }

  // The editing keys; false for a key they do not know.
  bool Edit(uint8_t key) {
    switch (key) {
      case tui::kKeyHome:
        cursor = 1;
        break;
      case tui::kKeyEnd:
        cursor = Length() == width ? Length() : Length() + 1;
        break;
      case tui::kKeyRight:
        if (cursor <= Length()) ++cursor;
        break;
      case tui::kKeyLeft:
        if (cursor > 1) --cursor;
        break;
      case tui::kKeyBackspace:
        // The cursor steps back before the erase: from 3 it becomes 2, and index 1, the second
        // character, goes.
        if (cursor > 1) text.erase(static_cast<size_t>(--cursor - 1), 1);
        break;
      case tui::kKeyDel:
        if (cursor <= Length()) text.erase(static_cast<size_t>(cursor - 1), 1);
        break;
      default:
        return false;
    }
    firstKey = false;
    return true;
  }
};

}  // namespace

EditResult EditLine(const std::string& initial, int column, int row, int width, uint8_t fg,
                    uint8_t bg, CommandHistory* history) {
  tui::PasteAsKeys paste;  // a pasted text is typed into the field
  Field f;
  f.text = initial.substr(0, static_cast<size_t>(width));
  f.width = width;
  f.cursor = f.CursorBehind();
  for (;;) {
    tui::ClearArea(column - 1, row, column + width - 1, row, fg, bg);
    tui::WriteAt(column, row, fg, bg, f.text);
    tui::PlaceCursor(column + f.cursor - 1, row);
    tui::CursorOn();
    uint8_t key = tui::ReadMenuKey();
    tui::CursorOff();
    if (key == tui::kMenuMouseRightButton || key == tui::kKeyEsc) return {f.text, tui::kKeyEsc};
    if (key == tui::kKeyEnter) {
      // Enter does nothing on an empty field.
      if (f.text.empty()) continue;
      return {f.text, tui::kKeyEnter};
    }
    if (f.Edit(key)) continue;
    if (key == ' ') {
      f.firstKey = false;
      f.Insert(' ');
    } else if (key > ' ' && key <= '~') {
      f.Insert(static_cast<char>(key));
    } else if (history && (key == tui::kKeyUp || key == tui::kKeyDown)) {
      // A recall leaves firstKey alone: if it is still set, the next character other than a space
      // replaces the recalled line.
      if (RecallHistory(*history, key == tui::kKeyUp, f.text)) {
        // A stored line can be longer than this field, so it is cut before CursorBehind measures
        // it.
        f.text.resize(std::min<size_t>(f.text.size(), static_cast<size_t>(width)));
        f.cursor = f.CursorBehind();
      }
    }
  }
}

}  // namespace filemgr
