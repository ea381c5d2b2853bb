// The PC's sixteen colours through the terminal's palette (OSC 4) where
// terminfo says the terminal takes one, and the user's palette back (OSC
// 104) on every way out: the DOS screen (Alt-O, a command), the end, a
// signal, a crash. Else 24-bit colour where COLORTERM says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "tests/launcher/tmux_session.h"

namespace {

using session::TmuxSession;

constexpr const char* kBrown = "\x1b]4;3;rgb:AA/55/00\x1b\\";
constexpr const char* kReset = "\x1b]104\x07";
constexpr const char* kMainScreen = "\x1b[?1049l";

class Palette : public session::SleeperTest {
 protected:
  bool Start(const std::string& env = "TERM=xterm-256color") {
    session::Options o;
    o.env = env;
    o.record = true;
    return s_->Start(o);
  }
  // The user's palette came back, and before the main screen did.
  bool GivenBackAfter(size_t from) {
    std::string out = s_->Output();
    size_t reset = out.find(kReset, from);
    return reset != std::string::npos && out.find(kMainScreen, reset) != std::string::npos;
  }
};

TEST_F(Palette, SetAtStartGivenBackOnTheDosScreenAndAtTheEnd) {
  ASSERT_TRUE(Start());
  EXPECT_NE(s_->Output().find(kBrown), std::string::npos) << "no VGA palette set";
  size_t mark = s_->Output().size();
  s_->Pane().SendKeys({"M-o"});
  ASSERT_TRUE(session::WaitUntil([&] { return GivenBackAfter(mark); }, 3)) << "Alt-O";
  mark = s_->Output().size();
  s_->Pane().SendKeys({"x"});
  ASSERT_TRUE(
      session::WaitUntil([&] { return s_->Output().find(kBrown, mark) != std::string::npos; }, 3))
      << "the palette set again for the menu";
  mark = s_->Output().size();
  s_->Pane().SendKeys({"Enter"});  // the Sleeper: a command on the DOS screen
  ASSERT_TRUE(s_->Pane().WaitFor("sleeping"));
  EXPECT_TRUE(GivenBackAfter(mark)) << "while a command runs";
  EXPECT_LT(s_->Output().find(kReset, mark), s_->Output().find("sleeping", mark));
  kill(s_->Launcher(), SIGTERM);
  ASSERT_TRUE(session::WaitUntil([&] { return s_->ExitCode() >= 0; }, 3));
}

TEST_F(Palette, GivenBackAtTheEnd) {
  ASSERT_TRUE(Start());
  size_t mark = s_->Output().size();
  ASSERT_GE(s_->Quit(), 0);
  // tmux's recording of the pane may lag behind the launcher's end.
  EXPECT_TRUE(session::WaitUntil([&] { return GivenBackAfter(mark); }, 3));
}

struct Ending {
  const char* name;
  int signal;
  bool shell;  // sent to the menu shell (a crash) rather than the launcher
};

class PaletteEnding : public Palette, public ::testing::WithParamInterface<Ending> {};

TEST_P(PaletteEnding, GivenBack) {
  ASSERT_TRUE(Start());
  size_t mark = s_->Output().size();
  pid_t target = s_->Launcher();
  if (GetParam().shell) target = session::Tree(s_->Launcher()).back();
  kill(target, GetParam().signal);
  EXPECT_TRUE(session::WaitUntil([&] { return GivenBackAfter(mark); }, 2));
}

INSTANTIATE_TEST_SUITE_P(Signals, PaletteEnding,
                         ::testing::Values(Ending{"term", SIGTERM, false},
                                           Ending{"hup", SIGHUP, false},
                                           Ending{"kill", SIGKILL, false},
                                           Ending{"shell_crash", SIGSEGV, true},
                                           Ending{"shell_abort", SIGABRT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Palette, KeptWithTambrilPaletteTerminal) {
  ASSERT_TRUE(Start("TERM=xterm-256color TAMBRIL_PALETTE=terminal"));
  EXPECT_EQ(s_->Output().find("\x1b]4;"), std::string::npos);
  ASSERT_GE(s_->Quit(), 0);
  EXPECT_EQ(s_->Output().find(kReset), std::string::npos);
}

// A terminal without a palette of its own to set, with 24-bit colour: the
// PC's colour values themselves (brown is 170,85,0).
TEST_F(Palette, TrueColourWhereThereIsNoPalette) {
  ASSERT_TRUE(Start("TERM=tmux-256color COLORTERM=truecolor"));
  EXPECT_EQ(s_->Output().find("\x1b]4;"), std::string::npos);
  EXPECT_NE(s_->Output().find("2;170;85;0"), std::string::npos);
  std::vector<host::Cell> cells = s_->Pane().Cells();
  EXPECT_EQ(cells[80 * 2].attr >> 4, 6) << "the desktop is brown";
  ASSERT_GE(s_->Quit(), 0);
}

}  // namespace
