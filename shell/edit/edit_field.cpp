#include "shell/edit/edit_field.h"

#include <algorithm>

#include "base/text.h"
#include "tui/tui.h"

namespace edit {
namespace {

// Pointer columns of the " F2 = Save " hint.
constexpr int kHintFirstCol = 35, kHintLastCol = 43;

struct Editor {
  std::string text;
  size_t pos = 0;     // the cursor, from 0; at most the text's length
  size_t offset = 0;  // the first character shown
  bool touched = false;
};

bool EndsEdit(uint8_t key) {
  switch (key) {
    case tui::kKeyTab:
    case tui::kKeyEnter:
    case tui::kKeyEsc:
    case tui::kKeyF2:
    case tui::kKeyF3:
    case tui::kKeyUp:
    case tui::kKeyDown:
      return true;
    default:
      return false;
  }
}

// The last place the cursor may stand: after the text, or on its last
// character when the text is as long as it may be.
size_t LastPos(const Editor& e, const FieldSetup& setup) {
  return e.text.size() < setup.maxLen ? e.text.size() : setup.maxLen - 1;
}

void Scroll(Editor& e, const FieldSetup& setup) {
  size_t width = static_cast<size_t>(std::max(setup.width, 1));
  if (e.pos < e.offset) e.offset = e.pos;
  if (e.pos >= e.offset + width) e.offset = e.pos - width + 1;
}

void Show(const Editor& e, const FieldSetup& setup) {
  tui::ClearArea(setup.col - 1, setup.row, setup.col + setup.width - 1, setup.row, setup.fg,
                 setup.bg);
  tui::WriteAt(setup.col, setup.row, setup.fg, setup.bg,
               e.text.substr(std::min(e.offset, e.text.size()), setup.width));
  tui::PlaceCursor(setup.col + static_cast<int>(e.pos - e.offset), setup.row);
  tui::CursorOn();
}

void Insert(Editor& e, const FieldSetup& setup, char ch) {
  if (!e.touched && ch != ' ') {
    e.text.clear();
    e.pos = e.offset = 0;
  }
  e.touched = true;
  if (e.text.size() >= setup.maxLen) return;
  e.text.insert(e.pos, 1, ch);
  e.pos = std::min(e.pos + 1, LastPos(e, setup));
}

void Move(Editor& e, const FieldSetup& setup, uint8_t key) {
  bool editing = true;
  switch (key) {
    case tui::kKeyHome:
      e.pos = 0;
      break;
    case tui::kKeyEnd:
      e.pos = LastPos(e, setup);
      break;
    case tui::kKeyRight:
      e.pos = std::min(e.pos + 1, LastPos(e, setup));
      break;
    case tui::kKeyLeft:
      if (e.pos > 0) --e.pos;
      break;
    case tui::kKeyBackspace:
      if (e.pos > 0) e.text.erase(--e.pos, 1);
      break;
    case tui::kKeyDel:
      if (e.pos < e.text.size()) e.text.erase(e.pos, 1);
      break;
    default:
      editing = false;
      break;
  }
  if (editing) e.touched = true;
}

// A click stands for a key: the right button Esc, the save hint F2, any
// other place Enter.
uint8_t KeyOfClick(const FieldSetup& setup) {
  if (tui::input.mouseButton == 2) return tui::kKeyEsc;
  bool onHint = setup.saveRow > 0 && tui::input.mouseRow + 1 == setup.saveRow &&
                tui::input.mouseCol >= kHintFirstCol && tui::input.mouseCol <= kHintLastCol;
  return onHint ? tui::kKeyF2 : tui::kKeyEnter;
}

}  // namespace

FieldResult EditField(const std::string& initial, const FieldSetup& setup) {
  tui::PasteAsKeys paste;  // a pasted text is typed into the field
  Editor e;
  e.text = initial.substr(0, setup.maxLen);
  e.pos = LastPos(e, setup);
  FieldResult result;
  for (;;) {
    Scroll(e, setup);
    Show(e, setup);
    uint8_t key = tui::WaitKey();
    tui::CursorOff();
    bool click = key == 0 && (tui::input.mouseButton == 1 || tui::input.mouseButton == 2);
    if (click) {
      key = KeyOfClick(setup);
      result.clicked = tui::input.mouseButton == 1;
    } else if (setup.upperKeys) {
      key = static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(key)));
    }
    if (EndsEdit(key)) {
      result.text = e.text;
      result.key = key;
      return result;
    }
    if (key >= 32 && key <= 126) {
      Insert(e, setup, static_cast<char>(key));
    } else {
      Move(e, setup, key);
    }
  }
}

}  // namespace edit
