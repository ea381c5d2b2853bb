/*
 * Turns what a one-line field returned into a group number, with a click on a group taking
 * precedence over the text.
 */
#include "shell/edit/group_pick.h"

#include "base/text.h"
#include "shell/menu/menu_layout.h"
#include "shell/menu/shell_state.h"
#include "tui/input.h"

namespace edit {

int PickedGroup(const FieldResult& field) {
  if (field.clicked) {
    int g = menu::GroupAtPointer(tui::input.mouseCol, tui::input.mouseRow);
    if (g != 0) return g;
  }
  if (field.text.empty()) return 0;
  char letter = base::AsciiUpper(field.text[0]);
  // For example, 'c' becomes 'C' and gives 3.
  return letter >= 'A' && letter < 'A' + menu::kGroups ? letter - 'A' + 1 : 0;
}

}  // namespace edit
