// The utility menu: its lines, the colour chooser and the calculator tools,
// alone and from the main menu.
#include "shell/utility/utility_menu.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/background_chooser.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/tui.h"

namespace utility {
namespace {

namespace fs = std::filesystem;
using harness::Script;

// The utility menu's line i (from 1) stands on row 8 + i from column 28.
constexpr int kLineCol = 28;
int LineRow(int i) { return 8 + i; }

struct Result {
  uint8_t code = 0;
  bool ended = true;
};

Result RunMenu(const Script& script) {
  harness::Feed(script);
  Result r;
  try {
    r.code = UtilityMenu();
  } catch (const harness::ScriptEnded&) {
    r.ended = false;
  }
  return r;
}

class UtilityMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu::shell = menu::ShellState{};
    menu::shell.startDir = "C:\\TAMBRIL";
    tui::windows.deskFore = 7;
    tui::windows.deskBack = 6;
    tui::windows.deskChar = 176;
  }
  sandbox::Sandbox sb_;
};

TEST_F(UtilityMenuTest, ItsLinesAndWhatTheyGiveBack) {
  EXPECT_EQ(RunMenu(Script().Key(tui::kKeyEsc)).code, 0);
  EXPECT_EQ(RunMenu(Script().Key(tui::kKeyDown).Key(tui::kKeyEnter)).code, menu::kCmdFindUnused);
  EXPECT_EQ(RunMenu(Script().Click(40, LineRow(3)).Click(40, LineRow(3))).code,
            menu::kCmdArchiveDir);
  EXPECT_EQ(RunMenu(Script().Key(tui::kKeyEnter).Key(tui::kKeyEsc)).code, menu::kCmdRedraw);
  // Up from the first line wraps to the last.
  Result r = RunMenu(Script().Key(tui::kKeyUp));
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(harness::Text(kLineCol, LineRow(10), 24), " Scientific Conversions ");
  EXPECT_EQ(harness::Attr(kLineCol, LineRow(10)), tui::MakeAttr(15, 4));
  EXPECT_EQ(harness::Attr(kLineCol, LineRow(1)), tui::MakeAttr(0, 7));
  EXPECT_EQ(harness::Text(1, 25, 80), std::string(80, ' '));
  EXPECT_EQ(harness::Attr(1, 25), tui::MakeAttr(7, 7));
}

// The time, date and calendar windows come back to the menu, with the line
// still highlighted.
TEST_F(UtilityMenuTest, TheClockWindowsComeBackToTheMenu) {
  for (int line : {4, 5, 6}) {
    Script s;
    for (int i = 1; i < line; ++i) s.Key(tui::kKeyDown);
    s.Key(tui::kKeyEnter).Key(tui::kKeyEsc);
    EXPECT_FALSE(RunMenu(s).ended) << line;
    EXPECT_EQ(harness::Attr(kLineCol, LineRow(line)), tui::MakeAttr(15, 4)) << line;
    EXPECT_EQ(harness::Text(33, 7, 14), " Utility Menu ") << line;
  }
}

TEST_F(UtilityMenuTest, TheColourChooser) {
  const struct {
    DeskPattern from, to;
    DeskPattern (*step)(DeskPattern);
  } steps[] = {
      {{15, 7, 176}, {0, 0, 176}, NextColours}, {{0, 0, 176}, {15, 7, 176}, PreviousColours},
      {{3, 7, 176}, {4, 0, 176}, NextColours},  {{3, 2, 176}, {3, 1, 176}, PreviousColours},
      {{1, 1, 178}, {1, 1, 176}, NextShade},    {{1, 1, 176}, {1, 1, 178}, PreviousShade},
      {{1, 1, 176}, {1, 1, 177}, NextShade},    {{1, 1, 219}, {1, 1, 177}, NextShade},
  };
  for (const auto& s : steps) {
    DeskPattern p = s.step(s.from);
    EXPECT_EQ(p.fore, s.to.fore);
    EXPECT_EQ(p.back, s.to.back);
    EXPECT_EQ(p.ch, s.to.ch);
  }
  // 128 steps down come back to where they started.
  DeskPattern p{7, 6, 176};
  for (int i = 0; i < 128; ++i) p = NextColours(p);
  EXPECT_EQ(p.fore, 7);
  EXPECT_EQ(p.back, 6);

  // Its look, with the pattern it would take.
  EXPECT_FALSE(RunMenu(Script().Key(tui::kKeyEnter).Key(tui::kKeyDown).Key(tui::kKeyLeft)).ended);
  EXPECT_EQ(harness::Char(20, 10), 219);
  EXPECT_EQ(harness::Char(21, 10), 223);
  EXPECT_EQ(harness::Char(21, 20), 220);
  EXPECT_EQ(harness::Text(29, 10, 23), "Background Screen Color");
  EXPECT_EQ(harness::Char(23, 10), 0x11);
  EXPECT_EQ(harness::Char(57, 10), 0x1E);
  EXPECT_EQ(harness::Attr(54, 10), tui::MakeAttr(4, 7));
  EXPECT_EQ(harness::Text(24, 20, 33), "Esc = Cancel       Enter = Accept");
  EXPECT_EQ(harness::Char(40, 15), 177);
  EXPECT_EQ(harness::Attr(40, 15), tui::MakeAttr(7, 7));
}

TEST_F(UtilityMenuTest, EscInTheChooserKeepsThePattern) {
  Result r =
      RunMenu(Script().Key(tui::kKeyEnter).Key(tui::kKeyDown).Key(tui::kKeyLeft).Key(tui::kKeyEsc));
  EXPECT_EQ(r.code, menu::kCmdRedraw);
  EXPECT_EQ(tui::windows.deskBack, 6);
  EXPECT_EQ(tui::windows.deskChar, 176);
  EXPECT_EQ(menu::shell.deskBack, 6);
  // Clicks: the down arrow twice, then Accept.
  r = RunMenu(Script().Key(tui::kKeyEnter).Click(54, 10).Click(54, 10).Click(50, 20));
  EXPECT_EQ(r.code, menu::kCmdRedraw);
  EXPECT_EQ(menu::shell.deskFore, 8);
  EXPECT_EQ(menu::shell.deskBack, 0);
  EXPECT_EQ(tui::windows.deskFore, 8);
}

// From the main menu: the new pattern is written to TAMBRIL.INI (lines 14 to
// 16) and the menu redraws with it; Esc leaves the file's pattern as it was.
TEST_F(UtilityMenuTest, TheMainMenuSavesTheNewPattern) {
  menu::shellParts = menu::ShellParts{};
  menu::shellParts.utilityMenu = UtilityMenu;
  ASSERT_EQ(menu::LoadGroup(), 0);
  menu::ReadSettings();
  auto lines = [&] {
    std::vector<std::string> ini = base::SplitDosLines(sb_.Read("TAMBRIL/TAMBRIL.INI"), 255);
    return std::vector<std::string>(ini.begin() + 13, ini.begin() + 16);
  };
  EXPECT_EQ(lines(), (std::vector<std::string>{"7", "6", "176"}));
  harness::Feed(Script()
                    .Key(tui::kKeyAltU)
                    .Key(tui::kKeyEnter)
                    .Key(tui::kKeyDown)
                    .Key(tui::kKeyLeft)
                    .Key(tui::kKeyEnter));
  menu::GetMenuCommand();
  EXPECT_EQ(menu::shell.commandCode, menu::kCmdRedraw);
  EXPECT_EQ(lines(), (std::vector<std::string>{"7", "7", "177"}));
  harness::Feed(
      Script().Key(tui::kKeyAltU).Key(tui::kKeyEnter).Key(tui::kKeyDown).Key(tui::kKeyEsc));
  menu::GetMenuCommand();
  EXPECT_EQ(lines(), (std::vector<std::string>{"7", "7", "177"}));
  menu::DrawMainFrame();
  EXPECT_EQ(harness::Char(40, 10), 177);
  EXPECT_EQ(harness::Attr(40, 10), tui::MakeAttr(7, 7));
}

// The four calculator lines start TAMBRILU with their tool; it gives the
// screen back and the menu comes back on the same line.
TEST_F(UtilityMenuTest, TheCalculatorLinesRunTambrilu) {
  fs::remove(sb_.Host("TAMBRIL/TAMBRILU.EXE"));
  fs::create_symlink(harness::ProgramPath("logging_comspec"), sb_.Host("TAMBRIL/TAMBRILU.EXE"));
  setenv("REAL_COMSPEC", harness::ProgramPath("tambrilu").c_str(), 1);
  setenv("COMSPEC_LOG", sb_.Host("tambrilu.log").c_str(), 1);
  const struct {
    int line;
    const char* tool;
    Script leave;  // what ends the tool
  } cases[] = {
      {7, "-D-", Script().Key(tui::kKeyEsc)},
      {8, "-E-", Script().Key(tui::kKeyEsc)},
      {9, "-F-", Script().Key(tui::kKeyEsc)},
      {10, "-G-", Script().Key(tui::kKeyEsc)},
  };
  for (const auto& c : cases) {
    fs::remove(sb_.Host("tambrilu.log"));
    Script s;
    for (int i = 1; i < c.line; ++i) s.Key(tui::kKeyDown);
    s.Key(tui::kKeyEnter);
    harness::Feed(s);
    harness::Feed(c.leave);
    EXPECT_FALSE(RunMenu(Script()).ended) << c.tool;
    std::ifstream log(sb_.Host("tambrilu.log"));
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, std::string("[") + c.tool + "] in C:\\TAMBRIL") << c.tool;
    EXPECT_EQ(harness::Attr(kLineCol, LineRow(c.line)), tui::MakeAttr(15, 4)) << c.tool;
  }
}

}  // namespace
}  // namespace utility
