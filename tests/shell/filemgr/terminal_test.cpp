// The file manager in a real terminal through the launcher: Alt-D from the
// menu shows the panes, a batch file run from the pane runs on the DOS
// screen and the shell comes back into the file manager, Esc goes back to
// the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "launcher/installation.h"
#include "tests/harness/tmux.h"
#include "tests/shell/filemgr/filemgr_fixture.h"

namespace filemgr {
namespace {

class FileManagerTerminal : public FileManagerTest {
 protected:
  // A settings file whose next start opens the file manager on C:\WORK in
  // one pane (layout "0") or two ("1").
  void Settings(const char* layout) {
    sb_.Write("TAMBRIL/TAMBRIL.INI",
              sandbox::DosText({"0",          "0",        "0",    "0",    "1",   "1", "0", "48",
                                "C:\\WORK\\", "C:\\WORK", "2",    "0",    "0",   "7", "6", "176",
                                "C:\\WORK\\", "C:\\WORK", "C:\\", "C:\\", layout}));
  }
  // Down, then waits until the highlight stands on `row` (keys typed ahead
  // of a wait are dropped, as on a PC).
  static bool DownTo(harness::Tmux& t, int row) {
    t.SendKeys({"Down"});
    for (int k = 0; k < 200; ++k) {
      std::vector<host::Cell> cells = t.Cells();
      size_t at = static_cast<size_t>((row - 1) * host::kScreenCols + 12);
      if (cells.size() > at && cells[at].attr == 0x4B) return true;
      usleep(50000);
    }
    return false;
  }
};

TEST_F(FileManagerTerminal, AltDRunsABatchFileAndComesBack) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  sb_.Write("WORK/SAYHI.BAT", "@ECHO hello from the pane\r\n@ECHO done>DONE.TXT\r\n");
  Settings("1");
  std::string env =
      "TAMBRIL_DRIVES='C=" + sb_.Root() +
      "' TAMBRIL='C:\\TAMBRIL' COMSPEC='C:\\TAMBRIL\\COMMAND.COM' TERM=xterm-256color ";
  harness::Tmux t("env " + env + harness::ProgramPath("tambril"));
  ASSERT_TRUE(t.WaitFor("GROUPS", 10));
  t.SendKeys({"M-d"});
  ASSERT_TRUE(t.WaitFor("EXtract", 10));
  ASSERT_TRUE(t.WaitFor("Files: 1 ", 5));
  t.SendKeys({"Down"});
  t.SendKeys({"Enter"});
  // The batch file runs; the shell comes back into the same pane, which
  // now shows the file the batch file made.
  ASSERT_TRUE(t.WaitFor("Files: 2 ", 10));
  ASSERT_TRUE(t.WaitFor(" C:\\WORK ", 5));
  t.SendKeys({"M-o"});
  ASSERT_TRUE(t.WaitFor("hello from the pane", 5));
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("EXtract", 5));
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitFor("GROUPS", 5));
  t.SendKeys({"F3"});
  EXPECT_TRUE(t.WaitUntil("#{alternate_on}", "0", 10));
}

// The home's C:\DOS\EDIT.COM opens the host's editor (nano here) on the
// DOS screen: with F3, and with Enter once TAMBRIL.INF names it for .TXT.
TEST_F(FileManagerTerminal, TheEditorOpensATextFileAndTheShellComesBack) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  if (system("command -v nano >/dev/null") != 0) GTEST_SKIP() << "nano is not installed";
  launcher::SetUpHome("C:\\TAMBRIL", launcher::OwnInstallation());
  sb_.Write("WORK/README.TXT", "first line\n");
  Settings("0");
  // No editor of the user's: nano is the system's.
  std::string env = "TAMBRIL_DRIVES='C=" + sb_.Root() +
                    "' TAMBRIL='C:\\TAMBRIL' COMSPEC='C:\\TAMBRIL\\COMMAND.COM' "
                    "TERM=xterm-256color HOME='" +
                    sb_.Root() + "' ";
  harness::Tmux t("env -u VISUAL -u EDITOR " + env + harness::ProgramPath("tambril"));
  ASSERT_TRUE(t.WaitFor("GROUPS", 10));
  t.SendKeys({"M-d"});
  ASSERT_TRUE(t.WaitFor("Total Files: 1 ", 10));
  ASSERT_TRUE(DownTo(t, 4));
  t.SendKeys({"F3"});
  ASSERT_TRUE(t.WaitFor("first line", 10));
  ASSERT_TRUE(t.WaitFor("README.TXT", 5));  // nano's title: the host name
  t.SendKeys({"-l", "added by nano"});
  t.SendKeys({"C-o"});
  t.SendKeys({"Enter"});
  t.SendKeys({"C-x"});
  ASSERT_TRUE(t.WaitFor("Total Files: 1 ", 10));
  EXPECT_NE(sb_.Read("WORK/README.TXT").find("added by nano"), std::string::npos);
  // Enter, with a [txt] line (read at each Enter).
  sb_.Write("TAMBRIL/TAMBRIL.INF", sb_.Read("TAMBRIL/TAMBRIL.INF") + "[txt]C:\\DOS\\EDIT.COM\r\n");
  ASSERT_TRUE(DownTo(t, 4));  // the pane comes back on its first entry
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("added by nano", 10));
  t.SendKeys({"C-x"});
  ASSERT_TRUE(t.WaitFor("Total Files: 1 ", 10));
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitFor("GROUPS", 5));
  t.SendKeys({"F3"});
  EXPECT_TRUE(t.WaitUntil("#{alternate_on}", "0", 10));
}

}  // namespace
}  // namespace filemgr
