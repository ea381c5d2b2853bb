/*
 * Performs small, reversible edits on TAMBRIL.MNU so that repeated steps swing the file between a
 * few known states. BaseMenu builds the starting text, and Step applies one change for the given
 * mode. Before an edit, Load usually sets the shared menu::shell and menu::menuGroup, on which the
 * editing functions then work. The add and remove modes choose their direction from what the file
 * holds, while edit, name and move take it from whether i is odd.
 */
#include "tests/shell/torture_steps.h"

#include "shell/edit/menu_changes.h"
#include "shell/menu/menu_file/group_swap.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/text_file.h"

namespace torture {
namespace {

// The in-memory entry (from 1) of `title` in group `groupNo`, loaded; 0
// when it is not there.
int Load(int groupNo, const std::string& title) {
  menu::shell.groupNo = static_cast<uint8_t>(groupNo);
  menu::LoadGroup();
  for (int k = 1; k <= menu::menuGroup.entryCount; ++k) {
    if (menu::menuGroup.entries[k - 1].title == title) {
      menu::shell.entryNo = static_cast<int16_t>(k);
      return k;
    }
  }
  return 0;
}

// Directory, command and description begin with a space, as those lines do in the menu file; the
// title does not.
menu::MenuEntry Entry(const std::string& title, const std::string& command) {
  menu::MenuEntry e;
  e.title = title;
  e.displayTitle = menu::DisplayTitle(title);
  e.directory = " C:\\G";
  e.command = " " + command;
  e.description = " written by the torture test";
  return e;
}

}  // namespace

std::vector<std::string> EditingModes() {
  return {"add-remove", "edit", "name", "move", "swap", "remove-last"};
}

std::string BaseMenu() {
  std::vector<std::string> lines = menu::DefaultMenuLines();
  lines[0] = "[A] Kept";
  lines[3] = "[D] Tools";
  // Entries are inserted from the bottom up, so the indexes of the headings above stay valid:
  // first after [D] at 4, then after [B] at 2, and last after [A] at 1.
  lines.insert(lines.begin() + 4, {"Only", " C:\\G", " ONLY", " "});
  lines.insert(lines.begin() + 2, {"Chess", " C:\\G", " CHESS", " ", "Golf", " C:\\G", " GOLF", " ",
                                   "Zork", " C:\\G", " ZORK", " "});
  lines.insert(lines.begin() + 1, {"Base", " C:\\", " BASE.BAT", " always there"});
  return menu::JoinTextLines(lines);
}

void Step(const std::string& mode, int i) {
  bool undo = i % 2 == 1;
  if (mode == "add-remove") {
    int k = Load(1, "Tort");
    if (k == 0) {
      menu::RewriteMenu(menu::kCmdAdd, "", Entry("Tort", "T.BAT"));
    } else {
      edit::RemoveEntry(k);
    }
  } else if (mode == "edit") {
    if (Load(2, "Golf") != 0) {
      menu::RewriteMenu(menu::kCmdEdit, "Golf", Entry("Golf", undo ? "GOLF" : "GOLF -X"));
    }
  } else if (mode == "name") {
    // Called only to make group 3 current, since RenameGroup is not told which group to rename;
    // the empty title's result is ignored.
    Load(3, "");
    edit::RenameGroup(undo ? " GROUP C" : " Renamed");
  } else if (mode == "move") {
    int from = undo ? 3 : 2;
    // Even steps move Chess from group 2 to 3 and odd ones back. If it is not in the expected
    // group, the step changes nothing.
    if (int k = Load(from, "Chess"); k != 0) edit::MoveEntry(k, undo ? 2 : 3);
  } else if (mode == "swap") {
    // The swap is its own inverse, so odd and even steps make the same call.
    menu::SwapGroups("[B]", "[C]");
  } else if (mode == "remove-last") {
    // Group D holds no other entry, so removing this one leaves the group empty.
    int k = Load(4, "Only");
    if (k == 0) {
      menu::RewriteMenu(menu::kCmdAdd, "", Entry("Only", "ONLY"));
    } else {
      edit::RemoveEntry(k);
    }
  }
}

}  // namespace torture
