// Where the shell ends and what it leaves on the screen, and the clean-up of
// the work directory at start.
#include <gtest/gtest.h>

#include "base/text.h"
#include "host/dos/dirs.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_main.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/tui.h"

namespace menu {
namespace {

TEST(ShellExit, HandoffDirectoryAndEcho) {
  struct {
    const char* what;
    const char *runKind, *runDir, *runName, *command;
    bool quit;
    int code;
    const char* endsIn;
    bool echoed;
  } cases[] = {
      {"RUNZIP at a drive root", "RUNZIP", "C:\\", "GAME", "GAME.EXE", false, 0, "C:\\GAME", true},
      {"RUNARJ below a folder", "RUNARJ", "C:\\APPS", "GAME", "GAME.EXE", false, 0,
       "C:\\APPS\\GAME", true},
      {"ordinary command", "0", "C:\\APPS", "0", "RUN.BAT", false, 0, "C:\\APPS", true},
      {"EDIT is not echoed", "EDIT", "C:\\APPS", "0", "EDIT.COM X.TXT", false, 0, "C:\\APPS",
       false},
      {"quit", "RUNZIP", "C:\\APPS", "GAME", "GAME.EXE", true, 1, "C:\\TAMBRIL", false},
      {"a missing run directory is ignored", "0", "C:\\NOWHERE", "0", "X", false, 0, "C:\\TAMBRIL",
       true},
  };
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    // GAME and APPS\GAME have to exist for the directory change to succeed; C:\NOWHERE is left out
    // on purpose, so that case stays in the start directory.
    sb.MakeDir("GAME");
    sb.MakeDir("APPS/GAME");
    shell = ShellState{};
    shell.startDir = "C:\\TAMBRIL";
    shell.runKind = c.runKind;
    shell.runDir = c.runDir;
    shell.runName = c.runName;
    shell.command = c.command;
    shell.quitRequested = c.quit;
    shell.commandCode = 0;
    tui::FastWrite(1, 1, 0x1F, "the menu was here");
    EXPECT_EQ(ExitShell(), c.code) << c.what;
    EXPECT_EQ(dos::CurrentPath(), c.endsIn) << c.what;
    std::string echo = std::string(c.command);
    // The text drawn beforehand is 17 characters long, so padding the command to 17 also proves
    // that nothing of the old row remains behind a shorter command.
    echo.resize(17, ' ');
    EXPECT_EQ(harness::Text(1, 1, 17), c.echoed ? echo : "the menu was here") << c.what;
    std::vector<std::string> ini = base::SplitDosLines(sb.Read("TAMBRIL/TAMBRIL.INI"), 255);
    ASSERT_EQ(ini.size(), 21u) << c.what;
    EXPECT_EQ(ini[0], c.quit ? "0" : c.command) << c.what;
    EXPECT_EQ(ini[7], c.quit ? "48" : "0") << c.what;
  }
}

// The whole program is run, and F3 quits it with code 1. B.TXT inside the subdirectory is deleted
// as well, yet the work directory itself then remains; it goes only when it held nothing but
// files.
TEST(ShellStart, TheWorkDirectoryIsEmptiedAndRemoved) {
  struct {
    const char* what;
    bool subdirectory;
    bool dirStays;
  } cases[] = {{"files only", false, false}, {"with a subdirectory", true, true}};
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    sb.Write("TAMBRIL/$$$$/ZIP.TMP", "listing");
    sb.Write("TAMBRIL/$$$$/A.TXT", "a");
    if (c.subdirectory) sb.Write("TAMBRIL/$$$$/SUB/B.TXT", "b");
    EXPECT_EQ(
        harness::Run(harness::ProgramPath("tambrilm"), {}, harness::Script().Key(tui::kKeyF3)), 1)
        << c.what;
    EXPECT_FALSE(sb.Exists("TAMBRIL/$$$$/ZIP.TMP")) << c.what;
    EXPECT_FALSE(sb.Exists("TAMBRIL/$$$$/A.TXT")) << c.what;
    EXPECT_FALSE(sb.Exists("TAMBRIL/$$$$/SUB/B.TXT")) << c.what;
    EXPECT_EQ(sb.Exists("TAMBRIL/$$$$"), c.dirStays) << c.what;
  }
}

}  // namespace
}  // namespace menu
