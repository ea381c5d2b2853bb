// The main loop's dispatch of a command to the part that owns it.
#include <gtest/gtest.h>

#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_main.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/dos_sandbox.h"

namespace menu {
namespace {

// The stubs installed by SetUp capture nothing, so they record through this one shared object,
// which SetUp resets before each test. The handoff flag runs the other way: a test sets it, and
// the fileManager stub returns it to Dispatch.
struct Calls {
  int edit = 0, fileManager = 0, finder = 0;
  uint8_t editCode = 0;
  int editEntry = 0;
  bool handoff = false;
};
Calls calls;

class Dispatching : public ::testing::Test {
 protected:
  void SetUp() override {
    // Group A gets two entries, which makes entry 2 a valid choice, while group B is a bare
    // heading and therefore loads as empty.
    sb_.Write("TAMBRIL/TAMBRIL.MNU",
              sandbox::DosText({"[A] Tools", "Edit", " C:\\", " EDIT", " ", "Zip", " C:\\", " ZIP",
                                " ", "[B] GROUP B"}));
    shell = ShellState{};
    shell.startDir = "C:\\TAMBRIL";
    shell.groupNo = 1;
    ASSERT_EQ(LoadGroup(), 0);
    calls = Calls{};
    shellParts = ShellParts{};
    shellParts.editCommand = [](uint8_t code, int entryNo) {
      ++calls.edit;
      calls.editCode = code;
      calls.editEntry = entryNo;
      // The stub clears the command itself, so a test that dispatches several codes has to set
      // commandCode again before each call.
      shell.commandCode = 0;
    };
    shellParts.fileManager = [] {
      ++calls.fileManager;
      return calls.handoff;
    };
    shellParts.findUnusedArchives = [] { ++calls.finder; };
  }
  sandbox::Sandbox sb_;
};

TEST_F(Dispatching, EachCommandReachesItsPart) {
  for (uint8_t code : {kCmdAdd, kCmdEdit, kCmdRemove, kCmdMove, kCmdView, kCmdArchiveDir}) {
    shell.commandCode = code;
    shell.entryNo = 2;
    Dispatch();
    EXPECT_EQ(calls.editCode, code);
    EXPECT_EQ(calls.editEntry, 2);
    EXPECT_FALSE(shell.leaveLoop);
  }
  // The counter adds up over the loop: six codes, one call each.
  EXPECT_EQ(calls.edit, 6);
  shell.commandCode = kCmdFindUnused;
  Dispatch();
  EXPECT_EQ(calls.finder, 1);
}

TEST_F(Dispatching, TheFileManagerHandsOffOrComesBack) {
  shell.commandCode = kCmdFileManager;
  calls.handoff = true;
  Dispatch();
  EXPECT_EQ(calls.fileManager, 1);
  EXPECT_TRUE(shell.leaveLoop);

  shell.leaveLoop = false;
  shell.commandCode = kCmdFileManager;
  calls.handoff = false;
  Dispatch();
  EXPECT_EQ(calls.fileManager, 2);
  EXPECT_FALSE(shell.leaveLoop);
  EXPECT_EQ(shell.commandCode, kCmdNone);  // not entered again at once
  EXPECT_EQ(harness::Text(30, 1, 11), "TAMBRIL 4.2");
}

TEST_F(Dispatching, MissingPartsDoNothing) {
  // This drops the stubs from SetUp, so Dispatch meets default-constructed parts.
  shellParts = ShellParts{};
  for (uint8_t code : {kCmdAdd, kCmdEdit, kCmdFindUnused, kCmdFileManager, kCmdRedraw}) {
    shell.commandCode = code;
    Dispatch();
    EXPECT_FALSE(shell.leaveLoop) << int(code);
  }
}

TEST_F(Dispatching, AGroupChangeLoadsTheNewGroup) {
  // With no command set, only the pending group change is left to act on. Entry 2 exists in group
  // A but not in the empty group B, so the selection must fall back to 1.
  shell.commandCode = 0;
  shell.prevGroupNo = 1;
  shell.groupNo = 2;
  shell.entryNo = 2;
  shell.groupChangePending = true;
  Dispatch();
  EXPECT_EQ(shell.entryNo, 1);
  EXPECT_TRUE(shell.groupEmpty);
  EXPECT_FALSE(shell.leaveLoop);
}

}  // namespace
}  // namespace menu
