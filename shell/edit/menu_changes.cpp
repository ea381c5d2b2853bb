/*
 * Builds lists of MenuChange records and gives each list to one RewriteMenuChanges call. The
 * in-memory group follows the file: it is altered only after kDone, so a failed rewrite leaves
 * both as they were. Removing and moving share two steps, TakeOut before the rewrite and Forget
 * after it, and resetName carries the decision from one to the other.
 */
#include "shell/edit/menu_changes.h"

#include <vector>

#include "shell/menu/refusal.h"
#include "shell/menu/shell_state.h"

namespace edit {
namespace {

using menu::MenuChange;
using menu::menuGroup;
using menu::RewriteResult;
using menu::shell;

bool Selectable(int selected) { return selected >= 1 && selected <= menuGroup.entryCount; }

// The changes that take the selected entry out of the current group.
void TakeOut(int cmd, int selected, std::vector<MenuChange>& changes, bool& resetName) {
  // Decided while the entry is still counted: a count of 1 means the group is about to be empty.
  resetName = menuGroup.entryCount == 1;
  if (resetName) {
    MenuChange rename;
    rename.cmd = menu::kCmdGroupName;
    rename.groupNo = shell.groupNo;
    rename.header = menu::GroupTag(shell.groupNo) + DefaultGroupName(shell.groupNo);
    changes.push_back(rename);
  }
  MenuChange out;
  out.cmd = cmd;
  out.groupNo = shell.groupNo;
  out.oldTitle = menuGroup.entries[selected - 1].title;
  changes.push_back(out);
}

// The in-memory group after the entry went: the last entry takes its place.
void Forget(int selected, bool resetName) {
  if (resetName) menuGroup.groupNames[shell.groupNo - 1] = DefaultGroupName(shell.groupNo);
  // Order is not kept: removing entry 2 of 5 puts entry 5 in slot 2, and removing entry 5 copies
  // it onto itself. The old count must still stand here.
  menuGroup.entries[selected - 1] = menuGroup.entries[menuGroup.entryCount - 1];
  shell.entryNo = static_cast<int16_t>(selected);
  menu::CountRemoval();
}

}  // namespace

std::string DefaultGroupName(int groupNo) {
  return std::string(" GROUP ") + menu::GroupLetter(groupNo);
}

bool ReportRewrite(RewriteResult result, const std::string& title) {
  switch (result) {
    case RewriteResult::kDone:
      return true;
    case RewriteResult::kEntryMissing:
      menu::ShowRefusal(title + " Not Found In The MENU File");
      return false;
    case RewriteResult::kNotWritten:
      menu::ShowRefusal("Can Not Write TAMBRIL.MNU: The MENU Stays As It Was", 12, 68);
      return false;
  }
  return false;
}

RewriteResult RemoveEntry(int selected) {
  if (!Selectable(selected)) return RewriteResult::kEntryMissing;
  std::vector<MenuChange> changes;
  bool resetName = false;
  TakeOut(menu::kCmdRemove, selected, changes, resetName);
  RewriteResult result = menu::RewriteMenuChanges(changes);
  if (result == RewriteResult::kDone) Forget(selected, resetName);
  return result;
}

RewriteResult MoveEntry(int selected, int target) {
  if (!Selectable(selected) || target < 1 || target > menu::kGroups || target == shell.groupNo) {
    return RewriteResult::kEntryMissing;
  }
  MenuChange in;
  in.cmd = menu::kCmdAdd;
  in.groupNo = target;
  in.newEntry = menuGroup.entries[selected - 1];
  // The addition goes ahead of the removal in the same list, so both reach the file in one
  // rewrite.
  std::vector<MenuChange> changes{in};
  bool resetName = false;
  TakeOut(menu::kCmdMove, selected, changes, resetName);
  RewriteResult result = menu::RewriteMenuChanges(changes);
  if (result == RewriteResult::kDone) Forget(selected, resetName);
  return result;
}

RewriteResult RenameGroup(const std::string& name) {
  // The cut name goes into both the header and memory, so the two agree; the group tag does not
  // count towards the width.
  std::string cut = name.substr(0, menu::kGroupNameWidth);
  MenuChange c;
  c.cmd = menu::kCmdGroupName;
  c.groupNo = shell.groupNo;
  c.header = menu::GroupTag(shell.groupNo) + cut;
  RewriteResult result = menu::RewriteMenuChanges({c});
  if (result == RewriteResult::kDone) menuGroup.groupNames[shell.groupNo - 1] = cut;
  return result;
}

}  // namespace edit
