// The file manager in a real terminal through the launcher: Alt-D from the
// menu shows the panes, a batch file run from the pane runs on the DOS
// screen and the shell comes back into the file manager, Esc goes back to
// the menu.
#include <gtest/gtest.h>

#include "tests/harness/tmux.h"
#include "tests/shell/filemgr/filemgr_fixture.h"

namespace filemgr {
namespace {

class FileManagerTerminal : public FileManagerTest {};

TEST_F(FileManagerTerminal, AltDRunsABatchFileAndComesBack) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  sb_.Write("WORK/SAYHI.BAT", "@ECHO hello from the pane\r\n@ECHO done>DONE.TXT\r\n");
  sb_.Write("TAMBRIL/TAMBRIL.INI",
            sandbox::DosText({"0",  "0",          "0",          "0",        "1",    "1",    "0",
                              "48", "C:\\WORK\\", "C:\\WORK",   "2",        "0",    "0",    "7",
                              "6",  "176",        "C:\\WORK\\", "C:\\WORK", "C:\\", "C:\\", "1"}));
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

}  // namespace
}  // namespace filemgr
