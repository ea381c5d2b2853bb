// TAMBRILU in a real terminal, started over a screen another program drew:
// each tool's windows close leaving that screen as it was, but for the clock
// on row 1 and row 25, which the table tools leave light grey.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/harness/harness.h"
#include "tests/harness/screen_dump.h"
#include "tests/harness/tmux.h"
#include "tests/harness/whole_file.h"

namespace {

// screenshow writes its dump aside and renames it: a dump that is there is
// whole.
struct Tool {
  const char* argument;
  const char* shows;  // text of the tool's first window
  bool clearsRow25;
};

class CalcTerminalTest : public ::testing::TestWithParam<Tool> {};

TEST_P(CalcTerminalTest, WindowsGiveTheScreenBack) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  char dir[] = "/tmp/tambril-calcterm-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string dump = std::string(dir) + "/dump";
  harness::Tmux t(harness::ProgramPath("screenshow") + " " + dump + " " +
                  harness::ProgramPath("tambrilu") + " " + GetParam().argument);
  ASSERT_TRUE(harness::WaitForFile(dump));
  std::vector<host::Cell> before = harness::ReadScreenDump(dump);
  unlink(dump.c_str());
  t.SendKeys({"c"});
  ASSERT_TRUE(t.WaitFor(GetParam().shows)) << GetParam().argument;
  // Escape closes one screen at a time, until the tool is gone and screenshow
  // dumps its screen again.
  bool back = false;
  for (int i = 0; i < 4 && !back; ++i) {
    t.SendKeys({"Escape"});
    back = harness::WaitForFile(dump, 2);
  }
  ASSERT_TRUE(back);
  std::vector<host::Cell> after = harness::ReadScreenDump(dump);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    int col = static_cast<int>(i % 80) + 1, row = static_cast<int>(i / 80) + 1;
    if (row == 1 && col <= 26) continue;  // the clock
    if (row == 25 && GetParam().clearsRow25) {
      EXPECT_EQ(after[i], (host::Cell{' ', 0x77})) << col;
      continue;
    }
    EXPECT_EQ(after[i], before[i]) << GetParam().argument << " cell " << col << "," << row;
  }
  std::system((std::string("rm -rf ") + dir).c_str());
}

INSTANTIATE_TEST_SUITE_P(Tools, CalcTerminalTest,
                         ::testing::Values(Tool{"-D-", "Calculator", false},
                                           Tool{"-E-", "COMPUTER NUMBERS", true},
                                           Tool{"-F-", "TABLE", true}, Tool{"-G-", "TABLE", true}),
                         [](const auto& info) { return std::string(1, info.param.argument[1]); });

}  // namespace
