// Rewrites the menu file (or the settings file) in a loop until it is killed:
// the torture test kills it at random moments and checks that the file is
// always whole. Started in the menu's directory on the test's machine.
//
//   menu_rewriter menu       add and remove an entry of group A, forever
//   menu_rewriter settings   write TAMBRIL.INI with two alternating states
//   menu_rewriter MODE       an editing command's change, done and undone
//                            (the modes of torture_steps.h)
#include <cstring>
#include <string>

#include "host/dos/dirs.h"
#include "host/machine.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/settings.h"
#include "tests/shell/torture_steps.h"

namespace {

// Adds an entry to group A when it has none of the test's own, else removes
// the one it finds (also one left by an earlier, killed run).
void RewriteMenuForever() {
  for (int i = 0;; ++i) {
    menu::shell.groupNo = 1;
    menu::LoadGroup();
    std::string found;
    for (int k = 0; k < menu::menuGroup.entryCount; ++k) {
      if (menu::menuGroup.entries[k].command == " T.BAT") found = menu::menuGroup.entries[k].title;
    }
    menu::MenuEntry entry;
    entry.title = "T" + std::to_string(i);
    entry.directory = " C:\\";
    entry.command = " T.BAT";
    entry.description = " written by the torture test";
    if (found.empty()) {
      menu::RewriteMenu(menu::kCmdAdd, "", entry);
    } else {
      menu::RewriteMenu(menu::kCmdRemove, found, entry);
    }
  }
}

void RewriteSettingsForever() {
  menu::shell.startDir = dos::CurrentPath();
  menu::SetSettingsDefaults(menu::shell);
  for (int i = 0;; ++i) {
    menu::shell.command = i % 2 ? "ODD.BAT" : "EVEN.BAT";
    menu::shell.groupNo = i % 2 ? 12 : 3;
    menu::WriteSettings();
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::Machine();
  if (argc == 2 && std::strcmp(argv[1], "menu") == 0) RewriteMenuForever();
  if (argc == 2 && std::strcmp(argv[1], "settings") == 0) RewriteSettingsForever();
  if (argc == 2) {
    for (const std::string& mode : torture::EditingModes()) {
      if (mode != argv[1]) continue;
      for (int i = 0;; ++i) torture::Step(mode, i);
    }
  }
  return 2;
}
