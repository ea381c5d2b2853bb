// The main menu: title row with the clock, the group box, the entry box of
// the current group on the desktop, and the command bar; its loop turns keys
// and clicks into the shell's command codes.
#pragma once

#include <string>

#include "base/version.h"
#include "shell/menu/menu_layout.h"

namespace menu {

inline const std::string kProgramTitle =
    std::string("TAMBRIL ") + base::kVersion + "  Menu and Archive Shell";

// The bounds of the entry form window the editing dialogs use.
struct FormBounds {
  int x1, y1, x2, y2;
};
extern FormBounds entryForm;

void DrawMainFrame();
void DrawGroupList();
void HighlightGroup(int prev, int cur);
void DrawMenuBar();
// The entry box of the current group with the selection highlighted.
void DrawEntryBox();
void DrawEmptyGroup();
// The selected entry's description under the entry box.
void ShowDescription();
// The layout of the entry box for the current group.
EntryBox CurrentEntryBox();

// Shows the current group and runs the menu loop until a command is chosen.
void GetMenuCommand();
// Redraws the command bar and brings `groupEmpty` and the order of the
// entries up to date.
void RefreshGroup();

// Alt-O: the screen the last command left, until a key or click.
void ShowOutputScreen();
// "This Menu is full!!", then the entry box again.
void ShowMenuFull();

}  // namespace menu
