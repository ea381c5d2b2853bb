// What the main menu's keys and clicks choose.
#include <gtest/gtest.h>

#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/tui.h"

namespace menu {
namespace {

// Starting at 100 keeps the titles equally long, from "Entry 101" to "Entry 156" in a full group.
std::string Title(int k) { return "Entry " + std::to_string(100 + k); }

// A fresh machine with the menu drawn; `beforeDraw` runs on the fresh screen.
void SetUpMenu(const harness::Script& script, int groupNo, int count, int entryNo,
               void (*beforeDraw)() = nullptr) {
  // The machine has to be fresh before anything is drawn, and beforeDraw has to come before the
  // menu covers the screen; the Alt-O test saves its DOS screen at this point.
  harness::StartHeadless(script);
  if (beforeDraw != nullptr) beforeDraw();
  // These globals outlive a test case, so they are reset here. A test that needs its own command
  // or callback must therefore set it after this call, or it is lost.
  shell = ShellState{};
  shell.startDir = "C:\\TAMBRIL";
  shellParts = ShellParts{};
  menuGroup = MenuGroup{};
  for (int g = 1; g <= kGroups; ++g) menuGroup.groupNames[g - 1] = " Group";
  shell.groupNo = static_cast<uint8_t>(groupNo);
  shell.entryNo = static_cast<int16_t>(entryNo);
  menuGroup.entryCount = count;
  for (int k = 1; k <= count; ++k) {
    menuGroup.entries[k - 1].title = Title(k);
    menuGroup.entries[k - 1].displayTitle = DisplayTitle(Title(k));
  }
  // No menu file is read here, so the flag has to be set to agree with the count.
  shell.groupEmpty = count == 0;
  DrawMainFrame();
  DrawGroupList();
  HighlightGroup(groupNo, groupNo);
}

// Runs the menu; true when it left by itself before the script ended.
bool Menu() {
  // The menu loop waits for input until something makes it leave. When the script runs out first,
  // the harness throws ScriptEnded, and that is how "still in the menu" is told from "left with a
  // command".
  try {
    GetMenuCommand();
  } catch (const harness::ScriptEnded&) {
    return false;
  }
  return true;
}

// One script with the menu it starts from (groupNo, count, entryNo) and the state expected
// afterwards. groupChange is compared with groupChangePending, which is expected only where a key
// or click picks another group.
struct Case {
  const char* what;
  harness::Script script;
  int groupNo, count, entryNo;
  bool leaves;
  int commandCode;  // -1: not checked
  int groupAfter, entryAfter;
  bool groupChange;
};

// By the formula below, a click at 60,15 is column 3 + 19*3 in the second row, so entry 8; 41,16
// would be entry 11, past the last of 10. Up and Down run through the columns and go on in the
// neighbouring one: below 8 there is no 12, so Down goes to 1 at the top of the first column, and
// Up from 2 goes to 9 at the foot of that column.
TEST(MainMenuKeys, KeysAndClicksChooseTheCommand) {
  using harness::Script;
  // Entry k of a 10-entry box sits at row 14 + (k-1)/4, column 3 + 19*((k-1)%4).
  const Case cases[] = {
      {"c picks group C", Script().Keys("c"), 1, 10, 4, true, 0, 3, 4, true},
      {"L picks group L", Script().Keys("L"), 1, 10, 4, true, 0, 12, 4, true},
      {"M is no group", Script().Keys("m"), 1, 10, 4, false, -1, 1, 4, false},
      {"Tab wraps from L to A", Script().Key(tui::kKeyTab), 12, 10, 1, true, 0, 1, 1, true},
      {"Shift-Tab wraps from A to L", Script().Key(tui::kKeyShiftTab), 1, 10, 1, true, 0, 12, 1,
       true},
      {"click in the group box", Script().Click(23, 4), 1, 10, 1, true, 0, 6, 1, true},
      {"click on a divider of the group box", Script().Click(21, 4), 1, 10, 1, false, -1, 1, 1,
       false},
      {"Right wraps to the first", Script().Key(tui::kKeyRight), 1, 3, 3, false, -1, 1, 1, false},
      {"Left wraps to the last", Script().Key(tui::kKeyLeft), 1, 3, 1, false, -1, 1, 3, false},
      {"Up and Down need 5 entries", Script().Key(tui::kKeyDown).Key(tui::kKeyUp), 1, 3, 2, false,
       -1, 1, 2, false},
      {"Down from 8 of 10", Script().Key(tui::kKeyDown), 1, 10, 8, false, -1, 1, 1, false},
      {"Up from 1 of 10", Script().Key(tui::kKeyUp), 1, 10, 1, false, -1, 1, 8, false},
      {"Up from 2 of 10", Script().Key(tui::kKeyUp), 1, 10, 2, false, -1, 1, 9, false},
      {"a click selects", Script().Click(22, 14), 1, 10, 1, false, -1, 1, 2, false},
      {"a second click runs", Script().Click(22, 14).Click(25, 14), 1, 10, 1, true, 0, 1, 2, false},
      {"a click on the selected entry runs", Script().Click(60, 15), 1, 10, 8, true, 0, 1, 8,
       false},
      {"a click past the last entry", Script().Click(41, 16), 1, 10, 1, false, -1, 1, 1, false},
      {"a right click does nothing", Script().Click(22, 14, 2), 1, 10, 1, false, -1, 1, 1, false},
      {"Enter runs", Script().Key(tui::kKeyEnter), 1, 10, 5, true, 0, 1, 5, false},
      {"Alt-A adds", Script().Key(tui::kKeyAltA), 1, 10, 1, true, 158, 1, 1, false},
      {"Alt-E edits", Script().Key(tui::kKeyAltE), 1, 10, 1, true, 146, 1, 1, false},
      {"Alt-R removes", Script().Key(tui::kKeyAltR), 1, 10, 1, true, 147, 1, 1, false},
      {"Alt-M moves", Script().Key(tui::kKeyAltM), 1, 10, 1, true, 178, 1, 1, false},
      {"Alt-V views", Script().Key(tui::kKeyAltV), 1, 10, 1, true, 175, 1, 1, false},
      {"Alt-D opens the file manager", Script().Key(tui::kKeyAltD), 1, 10, 1, true, 160, 1, 1,
       false},
      {"bar: Add", Script().Click(11, 25), 1, 10, 1, true, 158, 1, 1, false},
      {"bar: Directory", Script().Click(51, 25), 1, 10, 1, true, 160, 1, 1, false},
      {"bar: Edit", Script().Click(31, 25), 1, 10, 1, true, 146, 1, 1, false},
      {"bar: between the words", Script().Click(9, 25), 1, 10, 1, false, -1, 1, 1, false},
      {"empty: Enter does nothing", Script().Key(tui::kKeyEnter), 2, 0, 1, false, -1, 2, 1, false},
      {"empty: Alt-E does nothing", Script().Key(tui::kKeyAltE), 2, 0, 1, false, -1, 2, 1, false},
      {"empty: bar Edit does nothing", Script().Click(31, 25), 2, 0, 1, false, -1, 2, 1, false},
      {"empty: arrows do nothing", Script().Key(tui::kKeyRight), 2, 0, 1, false, -1, 2, 1, false},
      {"empty: Alt-A adds", Script().Key(tui::kKeyAltA), 2, 0, 1, true, 158, 2, 1, false},
      {"empty: Alt-D works", Script().Key(tui::kKeyAltD), 2, 0, 1, true, 160, 2, 1, false},
      {"an entry number past the group starts at 1", Script(), 1, 3, 9, false, -1, 1, 1, false},
  };
  for (const Case& c : cases) {
    SetUpMenu(c.script, c.groupNo, c.count, c.entryNo);
    EXPECT_EQ(Menu(), c.leaves) << c.what;
    // Running an entry and changing the group both leave with code 0; groupChangePending tells
    // them apart.
    if (c.commandCode >= 0) {
      EXPECT_EQ(shell.commandCode, c.commandCode) << c.what;
    }
    EXPECT_EQ(shell.groupNo, c.groupAfter) << c.what;
    EXPECT_EQ(shell.entryNo, c.entryAfter) << c.what;
    EXPECT_EQ(shell.groupChangePending, c.groupChange) << c.what;
    EXPECT_FALSE(shell.quitRequested) << c.what;
    // Checked only where the menu stays open with entries in it: an empty group has no entry to
    // highlight.
    if (c.count > 0 && !c.leaves) {
      // The selection is the one drawn white on red.
      EntryBox box = CurrentEntryBox();
      int k = shell.entryNo;
      EXPECT_EQ(harness::Attr(EntryCol(box, k), EntryRow(box, k)), 0x4F) << c.what;
    }
  }
}

TEST(MainMenuKeys, F3QuitsAndClearsTheCommand) {
  // The key and the click on the bar must end alike, even in an empty group.
  for (harness::Script s : {harness::Script().Key(tui::kKeyF3), harness::Script().Click(77, 25)}) {
    SetUpMenu(s, 1, 0, 1);
    // Set after SetUpMenu, which clears the shell state, so that the "0" expected below can only
    // come from quitting.
    shell.command = "GAME";
    EXPECT_TRUE(Menu());
    EXPECT_TRUE(shell.quitRequested);
    EXPECT_TRUE(shell.leaveLoop);
    EXPECT_EQ(shell.command, "0");
  }
}

TEST(MainMenuKeys, AltAInAFullGroupShowsTheFullMessage) {
  // 56 entries fill a group. This run stops with the message open to look at it; the second closes
  // it with Esc and checks what is left.
  SetUpMenu(harness::Script().Key(tui::kKeyAltA), 1, 56, 3);
  EXPECT_FALSE(Menu());  // the script ends while the message waits
  EXPECT_EQ(harness::Text(16, 11, 1), "\xC9");
  EXPECT_EQ(harness::Text(31, 12, 19), "This Menu is full!!");
  EXPECT_EQ(harness::Attr(31, 12), 0x4F);
  ASSERT_FALSE(harness::Beeps().empty());
  EXPECT_EQ(harness::Beeps().back().freq, 2000);
  EXPECT_EQ(harness::Beeps().back().ms, 50);

  SetUpMenu(harness::Script().Key(tui::kKeyAltA).Key(tui::kKeyEsc), 1, 56, 3);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(menuGroup.entryCount, 56);
  EXPECT_EQ(shell.commandCode, 0);
  EXPECT_EQ(harness::Text(3, 8, 18), DisplayTitle(Title(1)));  // the box is back
  // Entry 3 is still selected: 56 entries take 14 rows and the box starts at row 8, which puts the
  // third at column 3 + 19*2 = 41.
  EXPECT_EQ(harness::Attr(41, 8), 0x4F);
}

TEST(MainMenuKeys, F1OpensTheManualAndStays) {
  // Static because the lambda captures nothing and can still reach them.
  static std::string shownPath, shownName;
  SetUpMenu(harness::Script().Key(tui::kKeyF1), 1, 2, 1);
  shellParts.viewDocument = [](const std::string& path, const std::string& name) {
    shownPath = path;
    shownName = name;
  };
  EXPECT_FALSE(Menu());
  EXPECT_EQ(shownPath, "C:\\TAMBRIL\\TAMBRIL.DOC");
  EXPECT_EQ(shownName, "TAMBRIL.DOC");
}

TEST(MainMenuKeys, AltOShowsTheDosScreenUntilAKey) {
  // Draws a DOS screen and saves it in slot 3 before the menu is drawn over it; Alt-O is expected
  // to show this text again.
  auto dosScreen = [] {
    tui::FastWrite(1, 1, 0x07, "C:\\GAMES>golf");
    tui::SaveScreen(3);
  };
  SetUpMenu(harness::Script().Key(tui::kKeyAltO), 1, 2, 1, dosScreen);
  EXPECT_FALSE(Menu());  // waiting on the DOS screen
  EXPECT_EQ(harness::Text(1, 1, 13), "C:\\GAMES>golf");
  EXPECT_EQ(host::Machine().border, 0);

  // The same with a key to close the DOS screen: the menu's title and border return, and slot 1
  // must be free again, or each Alt-O would keep it taken.
  SetUpMenu(harness::Script().Key(tui::kKeyAltO).Keys("x"), 1, 2, 1, dosScreen);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(harness::Text(30, 1, 11), "TAMBRIL 4.2");
  EXPECT_EQ(host::Machine().border, 7);
  EXPECT_FALSE(tui::SlotInUse(1));
  EXPECT_EQ(host::Machine().mouseCol, 61);
  EXPECT_EQ(host::Machine().mouseRow, 24);
}

}  // namespace
}  // namespace menu

namespace menu {
namespace {

// Runs Alt-U with a stub in place of the utility menu. 67, 161 and 172 leave with the result as
// command code, but 172 in a group of 56 stays and shows the full message, as Alt-A does. 99 stays
// with code 0.
TEST(MainMenuKeys, UtilityMenuResults) {
  sandbox::Sandbox sb;  // the redraw result writes the settings
  // The stub cannot capture the loop variable, so it reads its answer from here when the menu
  // calls it.
  static uint8_t result = 0;
  struct {
    uint8_t result;
    int count;
    bool leaves;
    int commandCode;
    bool fullMessage;
  } cases[] = {{67, 3, true, 67, false},
               {161, 3, true, 161, false},
               {172, 3, true, 172, false},
               {172, 56, false, 0, true},
               {99, 3, false, 0, false}};
  for (const auto& c : cases) {
    SetUpMenu(harness::Script().Key(tui::kKeyAltU), 1, c.count, 1);
    result = c.result;
    shellParts.utilityMenu = [] { return result; };
    EXPECT_EQ(Menu(), c.leaves) << int(c.result);
    EXPECT_EQ(shell.commandCode, c.commandCode) << int(c.result);
    // Compared with a flag, so that the message must also be absent in the other cases.
    EXPECT_EQ(harness::Text(31, 12, 19) == "This Menu is full!!", c.fullMessage) << int(c.result);
    if (c.result == 67) {
      EXPECT_TRUE(sb.Exists("TAMBRIL/TAMBRIL.INI"));
    }
    if (c.result == 67 || c.result == 99) {  // the pointer goes to the Utility key
      EXPECT_EQ(host::Machine().mouseCol, 66);
      EXPECT_EQ(host::Machine().mouseRow, 24);
    }
  }
}

}  // namespace
}  // namespace menu
