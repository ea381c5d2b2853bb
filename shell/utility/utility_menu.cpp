/*
 * Runs the utility menu as a loop around one pop-up. The time, date, calendar and calculator
 * choices do their work here and come back to the menu. The background, unused-archive and
 * directory choices end it with a command code that the caller carries out, and a cancelled menu
 * ends it with 0.
 */
#include "shell/utility/utility_menu.h"

#include "base/colours.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/background_chooser.h"
#include "shell/utility/calc_tools.h"
#include "shell/utility/clock_windows.h"
#include "tui/popup_menu.h"
#include "tui/tui.h"

namespace utility {
namespace {

// The values are the positions of the lines in UtilitySetup, counted from 1: Locate Unused ZIP
// Files is the second text and kUnusedZips is 2. A line added or moved there needs the same change
// here, or a choice starts the wrong tool.
enum Line {
  kBackground = 1,
  kUnusedZips,
  kConvertDirectory,
  kTime,
  kDate,
  kCalendar,
  kCalculator,
  kComputerNumbers,
  kGeneralConversions,
  kScientificConversions,
};

tui::PopupMenuSetup UtilitySetup() {
  tui::PopupMenuSetup s;
  s.title2 = " Utility Menu ";
  s.lines = {" Change Background Color ",
             " Locate Unused ZIP Files ",
             " Convert Directory To ZIP ",
             " Change The Time ",
             " Change The Date ",
             " Calendar ",
             " Calculator ",
             " Computer Numbers ",
             " General Conversions ",
             " Scientific Conversions "};
  return s;
}

// The new desktop pattern goes into the shell's settings as well.
void KeepDeskPattern() {
  menu::shell.deskFore = tui::windows.deskFore;
  menu::shell.deskBack = tui::windows.deskBack;
  menu::shell.deskChar = tui::windows.deskChar;
}

}  // namespace

uint8_t UtilityMenu() {
  // Declared outside the loop, so the menu reopens on the line last chosen.
  int selected = 1;
  tui::ClearArea(1, 25, 80, 25, base::kLightGrey, base::kLightGrey);
  tui::MouseMoveTo(25, 9);
  for (;;) {
    bool cancelled = false;
    tui::RunPopupMenu(UtilitySetup(), true, selected, cancelled);
    if (cancelled) return 0;
    switch (selected) {
      case kBackground:
        ChooseBackground();
        // Has to follow the chooser, since it copies the pattern now in tui::windows; it runs
        // whatever the user did there.
        KeepDeskPattern();
        return menu::kCmdRedraw;
      case kUnusedZips:
        return menu::kCmdFindUnused;
      case kConvertDirectory:
        return menu::kCmdArchiveDir;
      case kTime:
        TimeOfDay();
        break;
      case kDate:
        TodaysDate();
        break;
      case kCalendar:
        Calendar();
        break;
      case kCalculator:
        RunCalcTool(menu::shell.startDir, kCalculatorTool);
        break;
      case kComputerNumbers:
        RunCalcTool(menu::shell.startDir, kComputerNumbersTool);
        break;
      case kGeneralConversions:
        RunCalcTool(menu::shell.startDir, kGeneralConversionsTool);
        break;
      case kScientificConversions:
        RunCalcTool(menu::shell.startDir, kScientificConversionsTool);
        break;
      default:
        break;
    }
  }
}

}  // namespace utility
