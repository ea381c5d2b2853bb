// The DOS prompt (Alt-D) and F9: drive and directory changes move the pane,
// other commands are handed to the launcher, new directories are made.
#include <gtest/gtest.h>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "shell/filemgr/prompt/make_directory.h"
#include "shell/menu/run/interpreter.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

TEST(CdTarget, DotsRootsAndDrives) {
  struct {
    const char* current;
    const char* text;
    const char* target;
  } cases[] = {
      {"C:\\GAMES\\GOLF\\", "..", "C:\\GAMES\\"},
      {"C:\\", "..", ""},
      {"C:\\GAMES\\", "\\UTIL", "C:\\UTIL\\"},
      {"C:\\GAMES\\", "\\", "C:\\"},
      {"C:\\GAMES\\", "SUB", "C:\\GAMES\\SUB\\"},
      {"C:\\GAMES\\", "C:\\UTIL", "C:\\UTIL\\"},
      {"C:\\GAMES\\", "D:\\", "D:\\"},
      {"C:\\A\\B\\", "..\\..", "C:\\A\\B\\..\\..\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(CdTarget(c.current, c.text), c.target) << c.text;
}

class DosPrompt : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    Dir("GAMES/GOLF/HOLES");
    Dir("UTIL");
    Open("C:\\GAMES\\GOLF\\");
  }
  // The pane's path after the commands, from C:\GAMES\GOLF\.
  std::string After(std::initializer_list<std::string> commands) {
    Open("C:\\GAMES\\GOLF\\");
    harness::Script s;
    for (const std::string& c : commands) s.Key(tui::kKeyAltD).Keys(c + "\r");
    s.Key(tui::kKeyEsc);
    EXPECT_EQ(Run(s), kLeftWithEsc) << harness::Dump();
    return menu::shell.fileManagerPath;
  }
};

TEST_F(DosPrompt, DirectoryAndDriveChangesMoveThePane) {
  EXPECT_EQ(After({"CD .."}), "C:\\GAMES\\");
  EXPECT_EQ(After({"CD\\UTIL"}), "C:\\UTIL\\");
  EXPECT_EQ(After({"CD HOLES"}), "C:\\GAMES\\GOLF\\HOLES\\");
  EXPECT_EQ(After({"CD ..\\.."}), "C:\\");  // the canonical path, no dots left
  EXPECT_EQ(After({"CD C:\\UTIL"}), "C:\\UTIL\\");
  EXPECT_EQ(After({"cd .."}), "C:\\GAMES\\");    // typed in lower case too
  EXPECT_EQ(After({"CD \\", "CD .."}), "C:\\");  // ".." at a root does nothing
  EXPECT_EQ(After({"CD NOSUCH"}), "C:\\GAMES\\GOLF\\");
  // Drives: A: has no diskette, Q: no drive at all; the pane stays.
  EXPECT_EQ(After({"A:"}), "C:\\GAMES\\GOLF\\");
  EXPECT_EQ(After({"Q:"}), "C:\\GAMES\\GOLF\\");
  setenv("TAMBRIL_DRIVES", ("C=" + sb_.Root() + ";D=" + sb_.Host("UTIL")).c_str(), 1);
  dos::ReloadDrives();
  EXPECT_EQ(After({"D:"}), "D:\\");
}

TEST_F(DosPrompt, OtherCommandsAreHandedOffWithTheirCase) {
  harness::Script s;
  s.Key(tui::kKeyAltD).Keys("dir /P\r");
  EXPECT_EQ(Run(s), kHandOff);
  EXPECT_EQ(menu::shell.command, "dir /P");
  EXPECT_EQ(menu::shell.runDir, "C:\\GAMES\\GOLF");
  EXPECT_EQ(menu::shell.runKind, "0");
  EXPECT_EQ(menu::shell.commandCode, menu::kCmdFileManager);
  // Up offers it again, newest first, also when it was a copy target.
  harness::Script up;
  up.Key(tui::kKeyAltD).Key(tui::kKeyUp);
  ASSERT_EQ(Run(up), kScriptEnded);
  EXPECT_EQ(harness::Text(15, 23, 6), "dir /P") << harness::Dump();
  EXPECT_EQ(harness::Text(13, 23, 1), ">");
}

TEST_F(DosPrompt, TheEmptyPaneOfAPaneSwitchOpensThePrompt) {
  Open("C:\\GAMES\\GOLF\\", 1, "C:\\GONE\\");
  harness::Script s;
  s.Key(tui::kKeyTab).Keys("VER\r");
  EXPECT_EQ(Run(s), kHandOff) << harness::Dump();
  EXPECT_EQ(menu::shell.command, "VER");
  EXPECT_EQ(menu::shell.runDir, "C:\\GONE");
}

// MD typed at the prompt runs in the interpreter: the folder keeps the case
// typed.
TEST_F(DosPrompt, MdAtThePromptKeepsTheTypedName) {
  menu::RunInterpreter("md C:\\UTIL\\MixedCase");
  EXPECT_TRUE(sb_.Exists("UTIL/MixedCase"));
  EXPECT_TRUE(dos::DirExists("C:\\UTIL\\MIXEDCASE"));
}

TEST_F(DosPrompt, F9MakesDirectories) {
  harness::Script s;
  s.Key(tui::kKeyF9).Keys("NEW\r");
  s.Key(tui::kKeyF9).Keys("C:\\UTIL\\Y\r");
  s.Key(tui::kKeyF9).Keys("TRAIL\\\r");
  s.Key(tui::kKeyF9).Keys("My Folder\r");
  s.Key(tui::kKeyEsc);
  EXPECT_EQ(Run(s), kLeftWithEsc) << harness::Dump();
  EXPECT_TRUE(sb_.Exists("GAMES/GOLF/NEW"));
  EXPECT_TRUE(sb_.Exists("UTIL/Y"));
  EXPECT_TRUE(sb_.Exists("GAMES/GOLF/TRAIL"));
  EXPECT_TRUE(sb_.Exists("GAMES/GOLF/My Folder"));
  harness::Script again;
  again.Key(tui::kKeyF9).Keys("NEW\r");
  ASSERT_EQ(Run(again), kScriptEnded);
  EXPECT_NE(harness::Dump().find("Unable To Create Directory!!"), std::string::npos);
  harness::Script deep;
  deep.Key(tui::kKeyF9).Keys("C:\\NO\\SUCH\r");
  ASSERT_EQ(Run(deep), kScriptEnded);
  EXPECT_NE(harness::Dump().find("Error Creating Directory!!"), std::string::npos);
}

}  // namespace
}  // namespace filemgr
