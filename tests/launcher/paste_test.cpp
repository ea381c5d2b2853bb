// A bracketed paste into a line editor arrives as typed keys, all of them and
// within the field's limits; anywhere else it is one input that is ignored.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "tests/launcher/tmux_session.h"

namespace {

using session::TmuxSession;

class Paste : public session::SleeperTest {
 protected:
  void SetUp() override {
    SleeperTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(s_->Start());
  }
};

TEST_F(Paste, ALongPathArrivesWholeInTheEntryFormsDirectoryField) {
  const std::string path = "C:\\TAMBRIL\\GAMES\\ADVENTURE\\SOME\\VERY\\LONG\\FOLDER\\NAMES\\HERE";
  s_->Pane().SendKeys({"M-a"});
  ASSERT_TRUE(s_->Pane().WaitFor("Directory:"));
  s_->Pane().SendKeys({"-l", "Pasted"});
  s_->Pane().SendKeys({"Enter"});
  s_->Pane().Paste(path + "\n");  // the line end does not submit the field
  ASSERT_TRUE(s_->Pane().WaitFor("FOLDER\\NAMES\\HERE"));
  s_->Pane().SendKeys({"Enter"});
  s_->Pane().SendKeys({"-l", "RUN"});
  s_->Pane().SendKeys({"F2"});
  ASSERT_TRUE(session::WaitUntil(
      [&] {
        return session::ReadFile(s_->Drive().Host("TAMBRIL/TAMBRIL.MNU")).find("Pasted") !=
               std::string::npos;
      },
      5));
  std::string menu = session::ReadFile(s_->Drive().Host("TAMBRIL/TAMBRIL.MNU"));
  EXPECT_NE(menu.find("Pasted\r\n " + path + "\r\n RUN\r\n"), std::string::npos) << menu;
  // The menu is back before F3: a key pressed while the menu file is still
  // being written is dropped.
  ASSERT_TRUE(s_->WaitUntilGone("Directory:"));
  ASSERT_TRUE(s_->Pane().WaitFor(" Pasted "));
  EXPECT_EQ(s_->Quit(), 0);
}

TEST_F(Paste, TheCalculatorTakesAPastedEquation) {
  s_->Pane().SendKeys({"M-u"});
  ASSERT_TRUE(s_->Pane().WaitFor("Utility Menu"));
  for (int i = 0; i < 6; ++i) s_->Pane().SendKeys({"Down"});
  s_->Pane().SendKeys({"Enter"});
  ASSERT_TRUE(s_->Pane().WaitFor("F2 Equation"));
  s_->Pane().SendKeys({"F3"});  // a clear line
  s_->Pane().Paste("12+34*2");
  ASSERT_TRUE(s_->Pane().WaitFor("\u2502 12+34*2 "));
  s_->Pane().SendKeys({"Enter"});
  EXPECT_TRUE(s_->Pane().WaitFor("\u2502 80 "));
  // Longer than the line: it takes what fits, and nothing of the rest acts
  // once the calculator is closed.
  s_->Pane().SendKeys({"F3"});
  s_->Pane().Paste(std::string(60, '7') + "q");
  ASSERT_TRUE(s_->Pane().WaitFor(std::string(49, '7')));
  s_->Pane().SendKeys({"Escape"});
  ASSERT_TRUE(s_->WaitUntilGone("F2 Equation"));
  s_->Pane().SendKeys({"Escape"});
  ASSERT_TRUE(s_->WaitUntilGone("Utility Menu"));
  ASSERT_TRUE(s_->Pane().WaitFor("F3 Exit"));
  EXPECT_EQ(s_->Quit(), 0);
}

TEST_F(Paste, APasteAtTheMainMenuDoesNothing) {
  std::vector<host::Cell> before = s_->Pane().Cells();
  s_->Pane().Paste("c\r\x1bOR");  // group C, Enter, F3: had they been typed
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(s_->Pane().Cells(), before);
  EXPECT_EQ(s_->ExitCode(), -1);
  EXPECT_EQ(s_->Quit(), 0);
}

}  // namespace
