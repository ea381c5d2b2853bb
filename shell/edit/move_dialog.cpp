/*
 * Asks for a target group in a small window and moves the selected entry there. The answer passes
 * from EditField through PickedGroup to a group number, is checked against the current group and
 * the target's contents, and then goes to MoveEntry. A bad group or a full one ends the dialog
 * with a message, while a title already in the target starts the prompt again.
 */
#include "base/colours.h"
#include "shell/edit/dialogs.h"
#include "shell/edit/edit_field.h"
#include "shell/edit/entry_form.h"
#include "shell/edit/group_pick.h"
#include "shell/edit/menu_changes.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/find_in_group.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace edit {
namespace {

using base::kBlack;
using base::kBrown;
using base::kLightCyan;
using base::kRed;
using base::kWhite;
using base::kYellow;
using menu::shell;

constexpr int kPromptRow = 15;

std::string GroupName(int groupNo) {
  return tui::StripChar('B', ' ', menu::menuGroup.groupNames[groupNo - 1]);
}

void OpenMoveWindow(const std::string& title) {
  const menu::FormBounds& b = menu::entryForm;
  tui::OpenWindow(b.x1, b.y1, b.x2, b.y2, kWhite, kBrown, 7);
  tui::ClearArea(24, kPromptRow, 54, kPromptRow, kWhite, kBlack);
  tui::WriteCentered(11, kYellow, kBrown, "Moving " + title + " from " + GroupName(shell.groupNo));
  tui::WriteAt(24, kPromptRow, kWhite, kBlack, "Enter Menu Group To Move To:");
  tui::WriteCentered(b.y2, kLightCyan, kBrown, " Enter = Save ");
}

FieldSetup TargetField() {
  FieldSetup setup;
  setup.col = 54;
  setup.row = kPromptRow;
  setup.width = 2;
  setup.maxLen = 2;
  setup.fg = kYellow;
  setup.bg = kBlack;
  setup.upperKeys = true;
  setup.saveRow = menu::entryForm.y2;
  return setup;
}

// A message on the prompt row, until a key or click; then the window closes.
void Tell(uint8_t fg, uint8_t bg, const std::string& text) {
  tui::WriteCentered(kPromptRow, fg, bg, text);
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace

void MoveDialog(int selected) {
  shell.commandCode = 0;
  // A copy, because MoveEntry overwrites the entry's slot and the title is still needed for the
  // report.
  std::string title = tui::StripChar('B', ' ', menu::menuGroup.entries[selected - 1].title);
  EntryFields unused;
  for (;;) {
    // Opened anew on each pass, since ShowEditError closes the dialog's window together with its
    // own.
    OpenMoveWindow(title);
    FieldResult r = EditField("", TargetField());
    if (r.key == tui::kKeyEsc) {
      tui::CloseWindow();
      return;
    }
    int target = PickedGroup(r);
    if (target == 0) return Tell(kWhite, kBlack, "      Illegal Group Entered      ");
    // Blinking white on black.
    if (target == shell.groupNo) return Tell(kWhite, 8, " Can Not Copy To The Same Menu Number ");
    std::string name = GroupName(target);
    tui::ClearArea(23, kPromptRow, 57, kPromptRow, kWhite, kBlack);
    tui::WriteCentered(kPromptRow, kWhite, kBlack, " Moving " + title + " To " + name + " ");
    // MoveEntry does not itself look for a full group or a duplicate title, so both are ruled out
    // here before the file is touched.
    menu::GroupSearch found = menu::FindInGroup(menu::GroupTag(target), title);
    if (found == menu::GroupSearch::kFull) {
      tui::Beep(1, 2000, 50);
      return Tell(kWhite, kRed, "     " + name + " Menu is full     ");
    }
    if (found == menu::GroupSearch::kExists) {
      // ShowEditError trims the fields of an entry form; there is none here, so it gets an empty
      // set.
      ShowEditError(title + " already exist in MENU " + name, unused);
      continue;
    }
    // The window closes whether or not the move was done; a failure has been shown by then.
    ReportRewrite(MoveEntry(selected, target), title);
    tui::CloseWindow();
    return;
  }
}

}  // namespace edit
