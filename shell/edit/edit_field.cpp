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
size_t LastPos(const Editor& e, const FieldSpec& spec) {
  return e.text.size() < spec.maxLen ? e.text.size() : spec.maxLen - 1;
}

void Scroll(Editor& e, const FieldSpec& spec) {
  size_t width = static_cast<size_t>(std::max(spec.width, 1));
  if (e.pos < e.offset) e.offset = e.pos;
  if (e.pos >= e.offset + width) e.offset = e.pos - width + 1;
}

void Show(const Editor& e, const FieldSpec& spec) {
  tui::ClearArea(spec.col - 1, spec.row, spec.col + spec.width - 1, spec.row, spec.fg, spec.bg);
  tui::WriteAt(spec.col, spec.row, spec.fg, spec.bg,
               e.text.substr(std::min(e.offset, e.text.size()), spec.width));
  tui::PlaceCursor(spec.col + static_cast<int>(e.pos - e.offset), spec.row);
  tui::CursorOn();
}

void Insert(Editor& e, const FieldSpec& spec, char ch) {
  if (!e.touched && ch != ' ') {
    e.text.clear();
    e.pos = e.offset = 0;
  }
  e.touched = true;
  if (e.text.size() >= spec.maxLen) return;
  e.text.insert(e.pos, 1, ch);
  e.pos = std::min(e.pos + 1, LastPos(e, spec));
}

void Move(Editor& e, const FieldSpec& spec, uint8_t key) {
  bool editing = true;
  switch (key) {
    case tui::kKeyHome:
      e.pos = 0;
      break;
    case tui::kKeyEnd:
      e.pos = LastPos(e, spec);
      break;
    case tui::kKeyRight:
      e.pos = std::min(e.pos + 1, LastPos(e, spec));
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
uint8_t KeyOfClick(const FieldSpec& spec) {
  if (tui::input.mouseButton == 2) return tui::kKeyEsc;
  bool onHint = spec.saveRow > 0 && tui::input.mouseRow + 1 == spec.saveRow &&
                tui::input.mouseCol >= kHintFirstCol && tui::input.mouseCol <= kHintLastCol;
  return onHint ? tui::kKeyF2 : tui::kKeyEnter;
}

}  // namespace

FieldResult EditField(const std::string& initial, const FieldSpec& spec) {
  Editor e;
  e.text = initial.substr(0, spec.maxLen);
  e.pos = LastPos(e, spec);
  FieldResult result;
  for (;;) {
    Scroll(e, spec);
    Show(e, spec);
    uint8_t key = tui::WaitKey();
    tui::CursorOff();
    bool click = key == 0 && (tui::input.mouseButton == 1 || tui::input.mouseButton == 2);
    if (click) {
      key = KeyOfClick(spec);
      result.clicked = tui::input.mouseButton == 1;
    } else if (spec.upperKeys) {
      key = static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(key)));
    }
    if (EndsEdit(key)) {
      result.text = e.text;
      result.key = key;
      return result;
    }
    if (key >= 32 && key <= 126) {
      Insert(e, spec, static_cast<char>(key));
    } else {
      Move(e, spec, key);
    }
  }
}

}  // namespace edit
