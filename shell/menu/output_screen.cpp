/*
 * Shows the DOS screen kept in slot 3 until there is input; the menu goes into slot 1 first,
 * because restoring the other screen overwrites it.
 */
#include "base/colours.h"
#include "shell/menu/main_menu.h"
#include "tui/tui.h"

namespace menu {

namespace {
constexpr int kMenuSlot = 1;
constexpr int kDosScreenSlot = 3;
}  // namespace

void ShowOutputScreen() {
  tui::SaveScreen(kMenuSlot);
  tui::RestoreStartLines();
  tui::RestoreScreen(kDosScreenSlot);
  tui::SetBorder(base::kBlack);
  tui::WaitAnyInput();
  tui::Set25Lines();
  tui::SetBorder(base::kLightGrey);
  tui::RestoreScreen(kMenuSlot);
  tui::FreeScreen(kMenuSlot);
  tui::MouseMoveTo(62, 25);
}

}  // namespace menu
