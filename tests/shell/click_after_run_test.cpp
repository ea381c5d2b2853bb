// The mouse after a run: an entry run with two clicks leaves its second
// click's button down when the release comes while the command runs (and is
// emptied from the terminal with the keys); the first click back in the
// menu still counts.
#include <gtest/gtest.h>

#include "base/text.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace {

using harness::Script;
using sandbox::DosText;

TEST(ClickAfterRun, TheFirstClickBackInTheMenuCounts) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU",
           DosText({"[A] GROUP A", "[B] GROUP B", "[C] Games",   "Alpha",       " C:\\GAMES",
                    " RUN.BAT",    " first",      "Beta",        " C:\\GAMES",  " RUN.BAT",
                    " second",     "[D] GROUP D", "[E] GROUP E", "[F] GROUP F", "[G] GROUP G",
                    "[H] GROUP H", "[I] GROUP I", "[J] GROUP J", "[K] GROUP K", "[L] GROUP L"}));
  sb.Write("GAMES/RUN.BAT", "@ECHO ran> RAN.TXT\r\n");
  // Beta is selected by one click and run by the second, whose release never
  // reaches the menu; back in the menu one click selects Alpha.
  int code =
      harness::Run(harness::ProgramPath("tambril"), {},
                   Script().Keys("c").Click(24, 15).Press(24, 15).Click(5, 15).Key(tui::kKeyF3));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(sb.Exists("GAMES/RAN.TXT")) << "Beta did not run\n" << harness::Dump();
  std::vector<std::string> ini = base::SplitDosLines(sb.Read("TAMBRIL/TAMBRIL.INI"), 255);
  ASSERT_EQ(ini.size(), 21u);
  EXPECT_EQ(ini[4], "1") << "the click on Alpha was lost\n" << harness::Dump();
  EXPECT_EQ(harness::Attr(3, 15), 0x4F) << harness::Dump();
}

}  // namespace
