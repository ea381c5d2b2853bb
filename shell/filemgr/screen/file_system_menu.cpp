/*
 * Shows the file menu as a popup and returns the key code of the chosen line, so that a choice is
 * handled just like the key itself.
 */
#include "shell/filemgr/screen/file_system_menu.h"

#include "tui/input.h"
#include "tui/popup_menu.h"

namespace filemgr {
namespace {

// Must stay above kLines, which copies it during initialisation in order of definition.
const std::string kSeparator(20, '\xC4');

struct MenuLine {
  std::string text;
  uint8_t key;
};

const MenuLine kLines[] = {
    {" Copy            F5 ", tui::kKeyF5},
    {" Rename          F6 ", tui::kKeyF6},
    {" Move            F7 ", tui::kKeyF7},
    {" Delete          F8 ", tui::kKeyF8},
    {kSeparator, 0},
    {" Locate A File   F2 ", tui::kKeyF2},
    {" Edit Files      F3 ", tui::kKeyF3},
    {" File Attribute  F4 ", tui::kKeyF4},
    {" Make Directory  F9 ", tui::kKeyF9},
    {" Search and Copy F10", tui::kKeyF10},
    {kSeparator, 0},
    {" Name         Alt-N ", tui::kKeyAltN},
    {" Extension    Alt-E ", tui::kKeyAltE},
    {" Time         Alt-T ", tui::kKeyAltT},
    {" Size         Alt-S ", tui::kKeyAltS},
};

}  // namespace

uint8_t FileSystemMenu() {
  tui::PopupMenuSetup setup;
  setup.title2 = " FILE SYSTEM ";
  for (const MenuLine& line : kLines) {
    setup.lines.push_back(line.text);
    // Key 0 marks a separator, which is disabled in the menu.
    setup.disabled.push_back(line.key == 0);
  }
  tui::MouseMoveTo(39, 12);
  int selected = 1;
  bool cancelled = false;
  tui::RunPopupMenu(setup, true, selected, cancelled);
  tui::MouseMoveTo(15, 25);
  if (cancelled || selected < 1 || selected > static_cast<int>(std::size(kLines))) return 0;
  return kLines[selected - 1].key;
}

}  // namespace filemgr
