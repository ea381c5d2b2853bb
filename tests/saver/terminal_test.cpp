// TAMBRILS in a real terminal (tmux, which draws no sixel graphics): the
// half-block picture of the framebuffer, and a key or a click that ends it
// and gives the calling program's screen back cell for cell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "saver/graphics/screen/half_blocks.h"
#include "tests/harness/harness.h"
#include "tests/harness/screen_dump.h"
#include "tests/harness/tmux.h"
#include "tests/harness/whole_file.h"
#include "tests/saver/saver_run.h"

namespace {

constexpr const char* kClock = "1996-12-31 13:05:00";

std::string Saver() { return harness::ProgramPath("tambrils"); }

// A fixed clock stands still in a terminal: the saver shows its first frame
// and waits for the next tick until a key comes.
std::string FixedClockSaver() {
  return std::string("TAMBRIL_CLOCK='") + kClock + "' TAMBRIL_MOUSE=on " + Saver() + " -A-";
}

// Waits until the pane shows half blocks.
bool WaitForPicture(harness::Tmux& t) { return t.WaitFor("\xE2\x96\x80"); }

TEST(SaverTerminalTest, TmuxShowsTheHalfBlockPicture) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  harness::Tmux t(FixedClockSaver() + "; echo EXIT=$?; sleep 30");
  ASSERT_TRUE(WaitForPicture(t));
  // The same frame drawn here, headless, as half blocks on 80 x 25 cells.
  auto run = saver_test::RunSaver(harness::Script(), kClock);
  graphics::HalfBlockOutput expected(80, 25);
  expected.Render(run->canvas.screen, graphics::ChangeMap(), true);
  std::vector<host::Cell> cells = t.Cells();
  ASSERT_EQ(cells.size(), 80u * 25u);
  int wrong = 0;
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const host::Cell& cell = cells[static_cast<size_t>(row) * 80 + col];
      int both = expected.Shown(col, row);
      int upper = both >> 4, lower = both & 15;
      int shownUpper = cell.ch == 223 ? cell.attr & 15 : cell.attr >> 4;
      int shownLower = cell.attr >> 4;
      if ((shownUpper != upper || shownLower != lower) && ++wrong <= 5)
        ADD_FAILURE() << col << "," << row << ": " << shownUpper << "/" << shownLower << " not "
                      << upper << "/" << lower;
    }
  EXPECT_EQ(wrong, 0);
  // The panel is there: white frame, blue inside, yellow time.
  std::string lines;
  for (const std::string& line : t.Lines()) lines += line;
  EXPECT_NE(lines.find("\xE2\x96\x80"), std::string::npos);
  t.SendKeys({"x"});
  EXPECT_TRUE(t.WaitFor("EXIT=0"));
}

// A monochrome display has no graphics mode: the saver ends at once.
TEST(SaverTerminalTest, MonochromeEndsAtOnce) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  harness::Tmux t("NO_COLOR=1 " + Saver() + " -A-; echo EXIT=$?; sleep 30");
  ASSERT_TRUE(t.WaitFor("EXIT=0"));
  for (const std::string& line : t.Lines()) EXPECT_EQ(line.find("\xE2\x96\x80"), std::string::npos);
}

// Number of characters of the line before its last half block.
int LastHalfBlockColumn(const std::string& line) {
  int column = 0, last = -1;
  for (size_t i = 0; i < line.size(); ++column) {
    if (line.compare(i, 3, "\xE2\x96\x80") == 0) last = column;
    unsigned char c = static_cast<unsigned char>(line[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return last;
}

// A larger terminal gets the whole picture again, over all of it, at the
// next tick.
TEST(SaverTerminalTest, AResizedTerminalIsFilledAgain) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  harness::Tmux t(Saver() + " -A-; echo EXIT=$?; sleep 30");
  ASSERT_TRUE(WaitForPicture(t));
  t.Resize(120, 40);
  bool filled = false;
  for (int attempt = 0; attempt < 200 && !filled; ++attempt) {
    // Dots of the field beyond column 100 and below row 30.
    std::vector<std::string> lines = t.Lines();
    int widest = 0, lowest = -1;
    for (size_t row = 0; row < lines.size(); ++row) {
      int last = LastHalfBlockColumn(lines[row]);
      widest = std::max(widest, last);
      if (last >= 0) lowest = static_cast<int>(row);
    }
    filled = widest >= 100 && lowest >= 30;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(filled);
  t.SendKeys({"x"});
  EXPECT_TRUE(t.WaitFor("EXIT=0"));
}

struct Ending {
  const char* name;
  std::vector<std::string> keys;
};

class SaverEndingTest : public ::testing::TestWithParam<Ending> {};

// screenshow draws every colour and character, dumps its text buffer, and
// runs the saver as its child; after the key or click it dumps again.
TEST_P(SaverEndingTest, TheCallersScreenComesBackCellForCell) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  char dir[] = "/tmp/tambril-saverterm-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string dump = std::string(dir) + "/dump";
  harness::Tmux t(harness::ProgramPath("screenshow") + " " + dump + " " + Saver() + " -A-");
  ASSERT_TRUE(harness::WaitForFile(dump));
  std::vector<host::Cell> before = harness::ReadScreenDump(dump);
  unlink(dump.c_str());
  t.SendKeys({"c"});
  ASSERT_TRUE(WaitForPicture(t));
  EXPECT_EQ(t.Lines()[0].find("shadowed"), std::string::npos);
  t.SendKeys(GetParam().keys);
  ASSERT_TRUE(harness::WaitForFile(dump));
  EXPECT_EQ(harness::ReadScreenDump(dump), before);
  // What the terminal shows is that screen again.
  std::vector<host::Cell> shown = t.Cells();
  ASSERT_EQ(shown.size(), before.size());
  int wrong = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    host::Cell want = before[i];
    if (want.ch == 0) want.ch = ' ';  // both show as a blank
    if (shown[i] != want && ++wrong <= 3)
      ADD_FAILURE() << "cell " << i % 80 + 1 << "," << i / 80 + 1 << ": " << int(shown[i].ch) << "/"
                    << int(shown[i].attr) << " not " << int(before[i].ch) << "/"
                    << int(before[i].attr);
  }
  EXPECT_EQ(wrong, 0) << GetParam().name;
  std::system((std::string("rm -rf ") + dir).c_str());
}

INSTANTIATE_TEST_SUITE_P(Inputs, SaverEndingTest,
                         ::testing::Values(Ending{"Key", {"q"}}, Ending{"Enter", {"Enter"}},
                                           Ending{"LeftClick",
                                                  {"-l", "\x1b[<0;30;10M\x1b[<0;30;10m"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
