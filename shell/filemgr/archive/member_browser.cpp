/*
 * Lets the user move through a list of names by key or mouse until Enter, Esc, Alt-N or Alt-E ends
 * it. MemberBrowser loops over ReadKey, which turns a click into the key it stands for, so both
 * kinds of input meet in one switch. Enter and Alt-V go to the caller's action first, and its
 * result takes the key's place. Browser keeps the position: `top` and `current` have to change
 * together so that the highlighted name stays on the page.
 */
#include "shell/filemgr/archive/member_browser.h"

#include <algorithm>

#include "base/colours.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr int kNameCol = 33;
constexpr int kTopRow = 6;
constexpr int kPage = 15;
constexpr int kScrollCol = 51;

struct Browser {
  const std::vector<std::string>& names;
  int top = 0;      // first name shown, 0-based
  int current = 0;  // 0-based
  bool repeat = false;

  int Count() const { return static_cast<int>(names.size()); }

  void DrawName(int k, bool highlighted) const {
    if (k < top || k >= top + kPage || k >= Count()) return;
    uint8_t fg = highlighted ? kWhite : kBlack, bg = highlighted ? kRed : kCyan;
    // Pads to 12 so that the bar keeps its width: A.TXT has 5 characters and gets 7 blanks. The
    // min keeps a longer name from wrapping the unsigned difference.
    std::string text =
        " " + names[k] + std::string(12 - std::min<size_t>(12, names[k].size()), ' ') + " ";
    tui::WriteAt(kNameCol, kTopRow + k - top, fg, bg, text);
  }

  void DrawPage() const {
    tui::ClearArea(29, kTopRow, 49, kTopRow + kPage - 1, kBlack, kCyan);
    for (int k = top; k < top + kPage && k < Count(); ++k) DrawName(k, k == current);
  }

  void MoveTo(int k) {
    // With no names, clamp would get an upper bound of -1, below its lower one, which is
    // undefined.
    if (Count() == 0) return;
    k = std::clamp(k, 0, Count() - 1);
    if (k == current) return;
    DrawName(current, false);
    current = k;
    if (current < top || current >= top + kPage) {
      // Scrolls no further than needed: with top 0, a step from 14 to 15 gives top 15 - 15 + 1 =
      // 1, and the name stands on the last row.
      top = current < top ? current : current - kPage + 1;
      DrawPage();
    } else {
      DrawName(current, true);
    }
  }

  void ShowFrom(int first, int highlighted) {
    top = std::max(0, first);
    current = highlighted;
    DrawPage();
  }
};

void DrawScrollLine() {
  tui::VertLine(kScrollCol, 7, 19, kLightCyan, kBlack, 5);
  tui::WriteAt(kScrollCol, 7, kLightCyan, kLightGrey, "\x1E");
  tui::WriteAt(kScrollCol, 19, kLightCyan, kLightGrey, "\x1F");
}

// The key a left click stands for; a click on a name selects it.
uint8_t ClickKey(Browser& b) {
  int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
  if (row == 25) {
    if (col >= 12 && col <= 15) return tui::kKeyAltN;
    if (col >= 18 && col <= 26) return tui::kKeyAltE;
    if (col >= 32 && col <= 35) return tui::kKeyAltV;
    return 0;
  }
  if (col == kScrollCol) {
    if (row == 7) return b.repeat = true, tui::kKeyUp;
    if (row >= 8 && row <= 10) return tui::kKeyPgUp;
    if (row == 17 || row == 18) return tui::kKeyPgDn;
    if (row == 19) return b.repeat = true, tui::kKeyDown;
    return 0;
  }
  if (col >= 34 && col <= 46 && row >= kTopRow && row < kTopRow + kPage) {
    // With top 5, a click on row 8 means name 5 + 8 - 6 = 7.
    int k = b.top + row - kTopRow;
    if (k >= b.Count()) return 0;
    if (k == b.current) return tui::kKeyEnter;
    b.MoveTo(k);
  }
  return 0;
}

uint8_t ReadKey(Browser& b) {
  uint8_t key = tui::WaitKey(b.repeat);
  if (key == 0 && tui::input.mouseButton == 2) return tui::kKeyEsc;
  if (key == 0 && tui::input.mouseButton == 1) return ClickKey(b);
  if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
  return key;
}

}  // namespace

uint8_t MemberBrowser(const std::vector<std::string>& names, const MemberActionFn& action,
                      size_t& selected) {
  Browser b{names};
  DrawScrollLine();
  b.ShowFrom(0, 0);
  for (;;) {
    uint8_t key = ReadKey(b);
    if ((key == tui::kKeyEnter || key == tui::kKeyAltV) && b.Count() > 0) {
      // The result runs through the switch below, so an action may also return a movement key such
      // as Down.
      key = action(names[b.current], key);
    } else if (key == tui::kKeyEnter) {
      key = 0;  // nothing to open in an empty list
    }
    switch (key) {
      case tui::kKeyEnter:
      case tui::kKeyEsc:
      case tui::kKeyAltN:
      case tui::kKeyAltE:
        // For an empty list this is 0, which is no valid index there.
        selected = static_cast<size_t>(b.current);
        return key;
      case tui::kKeyDown:
        b.MoveTo(b.current + 1);
        break;
      case tui::kKeyUp:
        b.MoveTo(b.current - 1);
        break;
      case tui::kKeyPgDn:
        b.MoveTo(b.current + kPage);
        break;
      case tui::kKeyPgUp:
        b.MoveTo(b.current - kPage);
        break;
      case tui::kKeyEnd:
        // With 40 names, both top and current become 25; a list that fits on one page stays as it
        // is.
        if (kPage < b.Count()) b.ShowFrom(b.Count() - kPage, b.Count() - kPage);
        break;
      case tui::kKeyHome:
        b.ShowFrom(0, 0);
        break;
      default:
        break;
    }
  }
}

}  // namespace filemgr
