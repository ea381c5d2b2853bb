// In a real terminal through the launcher: what a command left on the DOS
// screen is still there for Alt-O once the shell has started again (the
// shell's start sets its text mode without touching the DOS screen).
#include <gtest/gtest.h>

#include "tests/harness/tmux.h"
#include "tests/shell/dos_sandbox.h"

namespace {

TEST(OutputScreenTerminal, AltOShowsWhatTheCommandLeft) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Hello", "C:\\GAMES", "HELLO.BAT"));
  sb.Write("GAMES/HELLO.BAT", "@ECHO hello from the batch file\r\n@PAUSE\r\n");
  std::string env = "TAMBRIL_DRIVES='C=" + sb.Root() +
                    "' TAMBRIL='C:\\TAMBRIL' COMSPEC='C:\\TAMBRIL\\COMMAND.COM' "
                    "TERM=xterm-256color ";
  harness::Tmux t("env " + env + harness::ProgramPath("tambril"));
  ASSERT_TRUE(t.WaitFor("GROUPS"));
  t.SendKeys({"c"});
  ASSERT_TRUE(t.WaitFor("Hello"));
  t.SendKeys({"Enter"});
  // The command waits on the DOS screen; after its key the shell is back.
  ASSERT_TRUE(t.WaitFor("Press any key"));
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("GROUPS"));
  t.SendKeys({"M-o"});
  EXPECT_TRUE(t.WaitFor("hello from the batch file"));
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("GROUPS"));
  t.SendKeys({"F3"});
  EXPECT_TRUE(t.WaitUntil("#{alternate_on}", "0"));
}

}  // namespace
