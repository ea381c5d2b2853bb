// A session in a real terminal is one process tree: killing the launcher
// alone, in the menu, in TAMBRILU or during a DOS command, leaves no program
// of the session running, no machine segment, and the terminal as it was;
// stopping the session gives the terminal back, continuing it repaints.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <thread>

#include "tests/launcher/tmux_session.h"

namespace {

using session::TmuxSession;

bool AnyAlive(const std::vector<pid_t>& pids) {
  for (pid_t pid : pids)
    if (session::StateOf(pid) != 'Z') return true;  // a zombie has ended, whoever reaps it
  return false;
}

bool AllStopped(const std::vector<pid_t>& pids) {
  for (pid_t pid : pids)
    if (session::StateOf(pid) != 'T') return false;
  return true;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    s_ = std::make_unique<TmuxSession>(std::vector<TmuxSession::Entry>{
        {"Calculator", "C:\\TAMBRIL", "TAMBRILU.EXE -D-"}, {"Sleeper", "C:\\TAMBRIL", "SLEEPER"}});
    s_->WriteSleeper();
  }

  void ExpectTerminalGivenBack() {
    EXPECT_EQ(s_->Pane().Query("#{alternate_on}"), "0");
    EXPECT_EQ(s_->Pane().Query("#{cursor_flag}"), "1");
    EXPECT_EQ(s_->Pane().Query("#{mouse_any_flag}"), "0");
  }

  std::unique_ptr<TmuxSession> s_;
};

struct Kill {
  const char* name;
  int signal;
  const char* where;  // "menu", "tambrilu" or "command"
};

class SessionKill : public SessionTest, public ::testing::WithParamInterface<Kill> {};

TEST_P(SessionKill, NothingOfTheSessionOutlivesItsLauncher) {
  ASSERT_TRUE(s_->Start());
  std::string where = GetParam().where;
  if (where == "tambrilu") {
    // The utility menu's calculator: TAMBRILM runs TAMBRILU.
    s_->Pane().SendKeys({"M-u"});
    ASSERT_TRUE(s_->Pane().WaitFor("Utility Menu"));
    for (int i = 0; i < 6; ++i) s_->Pane().SendKeys({"Down"});
    s_->Pane().SendKeys({"Enter"});
    ASSERT_TRUE(s_->Pane().WaitFor("F2 Equation"));
  } else if (where == "command") {
    s_->Pane().SendKeys({"Right"});
    s_->Pane().SendKeys({"Enter"});
    ASSERT_TRUE(s_->Pane().WaitFor("sleeping"));
  }
  std::vector<pid_t> tree = session::Tree(s_->Launcher());
  ASSERT_GE(tree.size(), where == "menu" ? 2u : where == "tambrilu" ? 3u : 4u);
  kill(s_->Launcher(), GetParam().signal);
  auto killed = std::chrono::steady_clock::now();
  EXPECT_TRUE(session::WaitUntil([&] { return !AnyAlive(tree); }, 1.0))
      << "a program of the session still runs a second after the launcher was killed";
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count(), 1.0);
  EXPECT_TRUE(session::WaitUntil([&] { return !s_->SegmentLeft(); }, 1.0))
      << "the machine segment is left";
  ASSERT_TRUE(session::WaitUntil([&] { return s_->ExitCode() >= 0; }, 3));
  EXPECT_EQ(s_->ExitCode(), 128 + GetParam().signal);
  // After SIGKILL the shell that started the launcher goes on at once, while
  // the session gives the terminal back: within the second.
  EXPECT_TRUE(session::WaitUntil([&] { return s_->PaneModes() == s_->ModesBefore(); }, 1.0))
      << s_->PaneModes();
  ExpectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionKill,
                         ::testing::Values(Kill{"term_menu", SIGTERM, "menu"},
                                           Kill{"hup_menu", SIGHUP, "menu"},
                                           Kill{"kill_menu", SIGKILL, "menu"},
                                           Kill{"term_tambrilu", SIGTERM, "tambrilu"},
                                           Kill{"hup_tambrilu", SIGHUP, "tambrilu"},
                                           Kill{"kill_tambrilu", SIGKILL, "tambrilu"},
                                           Kill{"term_command", SIGTERM, "command"},
                                           Kill{"hup_command", SIGHUP, "command"},
                                           Kill{"kill_command", SIGKILL, "command"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, StoppedTheTerminalIsTheUsersContinuedTheScreenIsRedrawn) {
  ASSERT_TRUE(s_->Start());
  s_->Pane().SendKeys({"Right"});
  ASSERT_TRUE(s_->Pane().WaitFor("Sleeper  "));
  std::vector<host::Cell> before = s_->Pane().Cells();
  std::vector<pid_t> tree = session::Tree(s_->Launcher());
  kill(s_->Launcher(), SIGTSTP);
  ASSERT_TRUE(session::WaitUntil([&] { return AllStopped(tree); }, 2));
  ExpectTerminalGivenBack();
  EXPECT_EQ(s_->PaneModes(), s_->ModesBefore());
  kill(s_->Launcher(), SIGCONT);
  EXPECT_TRUE(session::WaitUntil([&] { return s_->Pane().Cells() == before; }, 3))
      << "the screen is not redrawn cell for cell";
  EXPECT_EQ(s_->Pane().Query("#{alternate_on}"), "1");
  // Keys act again: F3 quits.
  EXPECT_EQ(s_->Quit(), 0);
  EXPECT_EQ(s_->PaneModes(), s_->ModesBefore());
}

TEST_F(SessionTest, JobControlInBashStopsAndTakesTheSessionBack) {
  session::Options o;
  o.interactive = true;
  ASSERT_TRUE(s_->Start(o));
  std::vector<host::Cell> before = s_->Pane().Cells();
  kill(s_->Launcher(), SIGTSTP);
  ASSERT_TRUE(s_->Pane().WaitFor("Stopped"));
  ExpectTerminalGivenBack();
  s_->Pane().SendKeys({"-l", "fg\r"});
  EXPECT_TRUE(session::WaitUntil([&] { return s_->Pane().Cells() == before; }, 3))
      << "the screen is not redrawn after fg";
  s_->Pane().SendKeys({"F3"});
  ASSERT_TRUE(session::WaitUntil([&] { return s_->Pane().Query("#{alternate_on}") == "0"; }, 5));
  s_->Pane().SendKeys({"-l", "echo $? > code\r"});
  ASSERT_TRUE(session::WaitUntil([&] { return s_->ExitCode() >= 0; }, 5));
  EXPECT_EQ(s_->ExitCode(), 0);
}

// Started in the background, the session draws nothing and leaves the
// terminal to the shell; fg brings it to the foreground, and it draws.
TEST_F(SessionTest, InTheBackgroundNothingIsDrawnUntilFg) {
  session::Options o;
  o.interactive = true;
  o.background = true;
  o.waitFor = "";
  ASSERT_TRUE(s_->Start(o));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_EQ(s_->Pane().Query("#{alternate_on}"), "0");
  EXPECT_FALSE(s_->Pane().WaitFor("F3 Exit", 0.1)) << "drawn from the background";
  s_->Pane().SendKeys({"-l", "fg\r"});
  ASSERT_TRUE(s_->Pane().WaitFor("F3 Exit", 5)) << "not drawn after fg";
  s_->Pane().SendKeys({"F3"});
  ASSERT_TRUE(session::WaitUntil([&] { return s_->Pane().Query("#{alternate_on}") == "0"; }, 5));
  s_->Pane().SendKeys({"-l", "echo $? > code\r"});
  ASSERT_TRUE(session::WaitUntil([&] { return s_->ExitCode() >= 0; }, 5));
  EXPECT_EQ(s_->ExitCode(), 0);
}

}  // namespace
