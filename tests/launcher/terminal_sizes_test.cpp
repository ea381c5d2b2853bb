// The menu on terminals of other sizes: one row short (80 x 24) it shows rows
// 2 to 25 and takes clicks relative to them; too small, it shows a notice
// and only the quit key acts; of unknown size (0 x 0) it is drawn.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "tests/launcher/tmux_session.h"

namespace {

using session::TmuxSession;

class TerminalSizes : public session::SleeperTest {};

TEST_F(TerminalSizes, OneRowShortShowsRowsTwoToTwentyFiveAndTakesClicks) {
  session::Options o;
  o.rows = 24;
  ASSERT_TRUE(s_->Start(o));
  std::vector<std::string> lines = s_->Pane().Lines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_NE(lines[0].find("GROUPS"), std::string::npos) << "row 2 is the top row";
  EXPECT_NE(lines[23].find("F3 Exit"), std::string::npos) << "row 25 is the bottom row";
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("Menu and Archive Shell"), std::string::npos);
  // A click on "C GROUP C", row 3 of the screen, is on the terminal's row 2.
  size_t col = lines[1].find("C GROUP C");
  ASSERT_NE(col, std::string::npos);
  std::string at = std::to_string(col + 3) + ";2";
  s_->Pane().SendKeys({"-l", "\x1b[<0;" + at + "M\x1b[<0;" + at + "m"});
  EXPECT_TRUE(s_->Pane().WaitFor("GROUP C  ")) << "the click chose no group";
  EXPECT_EQ(s_->Quit(), 0);
}

// Larger: the screen in the middle, the surround in the border colour the
// menu sets (light grey), clicks relative to the screen, and a resize
// redraws it in the middle of the new size at once.
TEST_F(TerminalSizes, ALargerTerminalShowsTheScreenInTheMiddleOfItsBorder) {
  session::Options o;
  o.cols = 120;
  o.rows = 40;
  ASSERT_TRUE(s_->Start(o));
  auto firstCellOf = [&](const std::string& text, int& col, int& row) {
    std::vector<std::string> lines = s_->Pane().Lines();
    for (row = 0; row < static_cast<int>(lines.size()); ++row) {
      size_t at = lines[row].find(text);
      if (at == std::string::npos) continue;
      col = 0;
      for (size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(lines[row][i]) & 0xC0) != 0x80) ++col;
      return true;
    }
    return false;
  };
  int col = 0, row = 0;
  ASSERT_TRUE(firstCellOf("12:00:00pm", col, row));
  EXPECT_EQ(col, 20);
  EXPECT_EQ(row, 7);
  std::vector<std::vector<std::string>> styles = s_->Pane().Styles(120);
  ASSERT_GE(styles.size(), 40u);
  for (int c = 0; c < 120; c += 7) {
    EXPECT_EQ(styles[0][c], "47") << "top surround, column " << c;
    EXPECT_EQ(styles[39][c], "47") << "bottom surround, column " << c;
  }
  EXPECT_EQ(styles[20][5], "47");
  EXPECT_EQ(styles[20][110], "47");
  ASSERT_TRUE(firstCellOf("C GROUP C", col, row));
  std::string at = std::to_string(col + 3) + ";" + std::to_string(row + 1);
  s_->Pane().SendKeys({"-l", "\x1b[<0;" + at + "M\x1b[<0;" + at + "m"});
  EXPECT_TRUE(s_->Pane().WaitFor("GROUP C  ")) << "the click chose no group";
  s_->Pane().Resize(100, 30);
  EXPECT_TRUE(session::WaitUntil(
      [&] { return firstCellOf("12:00:00pm", col, row) && col == 10 && row == 2; }, 3))
      << "not redrawn in the middle of the new size";
  ASSERT_GE(s_->Quit(), 0);
}

TEST_F(TerminalSizes, TooSmallShowsTheNoticeAndOnlyTheQuitKeyActs) {
  session::Options o;
  o.cols = 60;
  o.rows = 20;
  o.waitFor = "TAMBRIL needs a terminal of 80 x 24 or larger; F3 quits";
  ASSERT_TRUE(s_->Start(o));
  for (const char* key : {"Enter", "Right", "M-o", "F2"}) s_->Pane().SendKeys({key});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(s_->Pane().WaitFor("sleeping", 0.1)) << "Enter behind the notice ran the entry";
  // Grown, the menu is as it was: nothing acted.
  s_->Pane().Resize(80, 25);
  ASSERT_TRUE(s_->Pane().WaitFor("F3 Exit"));
  EXPECT_EQ(s_->ExitCode(), -1);
  s_->Pane().Resize(60, 20);
  ASSERT_TRUE(s_->Pane().WaitFor("F3 quits"));
  EXPECT_EQ(s_->Quit(), 0);
}

TEST_F(TerminalSizes, AnUnknownSizeIsTakenFromTerminfo) {
  session::Options o;
  o.before = "stty rows 0 cols 0";
  ASSERT_TRUE(s_->Start(o)) << "nothing drawn on a terminal of 0 x 0";
  EXPECT_EQ(s_->Quit(), 0);
}

}  // namespace
