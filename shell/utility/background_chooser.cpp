/*
 * Lets the user try out desktop patterns live. ChooseBackground remembers the pattern it found,
 * then loops: it fills the inside of the frame, takes a key or a click turned into one, and writes
 * the next pattern into tui::windows for the following fill. The stepping functions work on
 * copies, so only Apply changes the shared desktop settings. Enter therefore has nothing left to
 * store, while Esc must write the remembered pattern back.
 */
#include "shell/utility/background_chooser.h"

#include <string>

#include "base/colours.h"
#include "tui/tui.h"

namespace utility {
namespace {

using base::kBlack;
using base::kLightGrey;
using base::kRed;

constexpr uint8_t kFirstShade = 176, kLastShade = 178;

DeskPattern Current() {
  return {tui::windows.deskFore, tui::windows.deskBack, tui::windows.deskChar};
}

void Apply(DeskPattern p) {
  tui::windows.deskFore = p.fore;
  tui::windows.deskBack = p.back;
  tui::windows.deskChar = p.ch;
}

void DrawChooser() {
  uint8_t frame = tui::MakeAttr(kLightGrey, kLightGrey);
  tui::FastWrite(20, 10, frame, std::string(40, '\xDF'));
  tui::FastWrite(20, 20, frame, std::string(40, '\xDC'));
  for (int row = 10; row <= 20; ++row) {
    tui::FastWrite(20, row, frame, "\xDB");
    tui::FastWrite(60, row, frame, "\xDB");
  }
  tui::WriteCenteredIn(20, 60, 10, kBlack, kLightGrey, "Background Screen Color");
  tui::WriteAt(23, 10, kRed, kLightGrey, "\x11  \x10");
  tui::WriteAt(54, 10, kRed, kLightGrey, "\x1F  \x1E");
  tui::WriteCenteredIn(20, 60, 20, kBlack, kLightGrey, "Esc = Cancel       Enter = Accept");
}

// The key a click stands for, else 0.
uint8_t KeyOfClick() {
  if (tui::input.mouseButton == 2) return tui::kKeyEsc;
  // Mouse positions count from 0 and drawing positions from 1. The columns tested below must
  // follow the texts of DrawChooser: the arrow at 26 is the fourth character written from column
  // 23.
  int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
  if (row == 20 && col >= 24 && col <= 35) return tui::kKeyEsc;
  if (row == 20 && col >= 43 && col <= 56) return tui::kKeyEnter;
  if (row != 10) return 0;
  switch (col) {
    case 23:
      return tui::kKeyLeft;
    case 26:
      return tui::kKeyRight;
    case 54:
      return tui::kKeyDown;
    case 57:
      return tui::kKeyUp;
    default:
      return 0;
  }
}

// A character outside the three shades (from a settings file) starts them.
uint8_t Shade(uint8_t ch) { return ch >= kFirstShade && ch <= kLastShade ? ch : kFirstShade; }

}  // namespace

// The background carries into the foreground: fore 3, back 7 becomes fore 4, back 0.
DeskPattern NextColours(DeskPattern p) {
  if (++p.back == 8) {
    p.back = 0;
    if (++p.fore == 16) p.fore = 0;
  }
  return p;
}

DeskPattern PreviousColours(DeskPattern p) {
  // The test sees the value before the decrement, so a wrapped 255 is replaced by 7 at once: fore
  // 0, back 0 becomes fore 15, back 7.
  if (p.back-- == 0) {
    p.back = 7;
    p.fore = p.fore == 0 ? 15 : p.fore - 1;
  }
  return p;
}

DeskPattern NextShade(DeskPattern p) {
  // A character outside the range counts as 176 here, so 32 steps on to 177.
  p.ch = Shade(p.ch) == kLastShade ? kFirstShade : Shade(p.ch) + 1;
  return p;
}

DeskPattern PreviousShade(DeskPattern p) {
  p.ch = Shade(p.ch) == kFirstShade ? kLastShade : Shade(p.ch) - 1;
  return p;
}

void ChooseBackground() {
  DeskPattern kept = Current();
  DrawChooser();
  tui::MouseMoveTo(54, 10);
  for (;;) {
    tui::FillDesk(21, 11, 59, 19);
    uint8_t key = tui::WaitKey();
    if (key == 0 && tui::input.mouseButton != 0) key = KeyOfClick();
    switch (key) {
      case tui::kKeyEsc:
        Apply(kept);
        return;
      case tui::kKeyEnter:
        return;
      case tui::kKeyDown:
        Apply(NextColours(Current()));
        break;
      case tui::kKeyUp:
        Apply(PreviousColours(Current()));
        break;
      case tui::kKeyLeft:
        Apply(NextShade(Current()));
        break;
      case tui::kKeyRight:
        Apply(PreviousShade(Current()));
        break;
      default:
        break;
    }
  }
}

}  // namespace utility
