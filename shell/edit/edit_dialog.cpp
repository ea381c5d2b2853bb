/*
 * Lets the user change the current group's name, swap the group with another, or edit the selected
 * entry, chosen by key or click. OpenChoiceWindow opens one window that each path has to close:
 * the name and swap paths after their prompt, the entry path before the form opens. The command
 * code ends as kCmdEdit whatever was chosen, Esc included.
 */
#include "base/colours.h"
#include "base/text.h"
#include "shell/edit/dialogs.h"
#include "shell/edit/edit_field.h"
#include "shell/edit/entry_form.h"
#include "shell/edit/group_pick.h"
#include "shell/edit/menu_changes.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/group_swap.h"
#include "shell/menu/refusal.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace edit {
namespace {

using base::kBrown;
using base::kLightCyan;
using base::kWhite;
using base::kYellow;
using menu::shell;

constexpr int kChoiceCol = 29;
constexpr int kGroupRow = 12, kSwapRow = 13, kItemRow = 14;

void OpenChoiceWindow() {
  const menu::FormBounds& b = menu::entryForm;
  tui::OpenWindow(b.x1, b.y1, b.x2, b.y2, kWhite, kBrown, 7);
  tui::WriteAt(kChoiceCol, 10, kYellow, kBrown, "Enter A Choice To Edit");
  tui::WriteAt(kChoiceCol, kGroupRow, kYellow, kBrown, "[G]roup Description");
  tui::WriteAt(kChoiceCol, kSwapRow, kYellow, kBrown,
               std::string("[S]wap Group ") + menu::GroupLetter(shell.groupNo));
  tui::WriteAt(kChoiceCol, kItemRow, kYellow, kBrown, "[M]enu Item");
  for (int row : {kGroupRow, kSwapRow, kItemRow}) {
    // Marks the key letter, which stands one cell to the right of the bracket.
    tui::PaintCells(kChoiceCol + 1, row, tui::MakeAttr(kWhite, kBrown), 1);
  }
}

// G, S, M or Esc, typed or clicked.
char ReadChoice() {
  for (;;) {
    uint8_t key = tui::WaitKey();
    if (key == 0 && tui::input.mouseButton == 2) return 27;
    if (key == 0 && tui::input.mouseButton == 1) {
      // mouseRow is one less than the row number that WriteAt takes.
      int col = tui::input.mouseCol, row = tui::input.mouseRow + 1;
      if (row == kGroupRow && col >= 29 && col <= 46) return 'G';
      if (row == kSwapRow && col >= 29 && col <= 38) return 'S';
      if (row == kItemRow && col >= 29 && col <= 38) return 'M';
      continue;
    }
    char choice = base::AsciiUpper(static_cast<char>(key));
    if (choice == 'G' || choice == 'S' || choice == 'M' || key == tui::kKeyEsc) return choice;
  }
}

FieldSetup PromptField(int col, int width, bool upperKeys) {
  FieldSetup setup;
  setup.col = col;
  setup.row = 16;
  setup.width = width;
  // With the limit equal to the width, the cursor never passes the last cell and the prompt never
  // scrolls.
  setup.maxLen = static_cast<size_t>(width);
  setup.fg = kYellow;
  setup.bg = base::kBlack;
  setup.upperKeys = upperKeys;
  setup.saveRow = menu::entryForm.y2;
  return setup;
}

void ShowSaveHint() {
  tui::WriteCentered(menu::entryForm.y2, kLightCyan, kBrown, " Enter = Save ");
}

void EditGroupName() {
  tui::WriteAt(12, 16, kYellow, kBrown, "Enter Group Discription:");
  ShowSaveHint();
  FieldResult r =
      EditField(menu::menuGroup.groupNames[shell.groupNo - 1], PromptField(37, 17, false));
  // Every ending but Esc saves: Tab, an arrow key or a left click counts like Enter.
  if (r.key != tui::kKeyEsc) {
    shell.prevGroupNo = shell.groupNo;
    ReportRewrite(RenameGroup(r.text), menu::GroupTag(shell.groupNo));
  }
  tui::CloseWindow();
}

void SwapGroup() {
  tui::WriteAt(12, 16, kYellow, kBrown, "Enter A Group To Swap With:");
  ShowSaveHint();
  FieldResult r = EditField("", PromptField(41, 2, true));
  // Closed before the answer is judged, so that the early returns below leave no window behind.
  tui::CloseWindow();
  if (r.key == tui::kKeyEsc) return;
  int other = PickedGroup(r);
  if (other == 0 || other == shell.groupNo) {
    tui::Beep(1, 330, 100);
    return;
  }
  // The lower number goes first: with group 5 current and 2 picked, SwapGroups gets the tags of 2
  // and 5.
  int first = std::min<int>(other, shell.groupNo), second = std::max<int>(other, shell.groupNo);
  if (menu::SwapGroups(menu::GroupTag(first), menu::GroupTag(second)) != 0) {
    ReportRewrite(menu::RewriteResult::kNotWritten, "");
  }
  shell.commandCode = menu::kCmdEdit;
}

void EditItem(int selected) {
  EntryFields fields = LoadEntryIntoForm(menu::menuGroup.entries[selected - 1]);
  // EntryForm opens a window of its own on the same bounds and closes only that one, so the choice
  // window has to go first.
  tui::CloseWindow();
  EditUntilSavedOrEsc(kModeEdit, fields, selected);
}

}  // namespace

void EditDialog(int selected) {
  OpenChoiceWindow();
  switch (ReadChoice()) {
    case 'G':
      EditGroupName();
      break;
    case 'S':
      SwapGroup();
      break;
    case 'M':
      EditItem(selected);
      break;
    default:
      tui::CloseWindow();
      break;
  }
  shell.commandCode = menu::kCmdEdit;
}

}  // namespace edit
