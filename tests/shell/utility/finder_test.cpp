// The unused-archive finder: which archives the menu uses, and the list of
// the others.
#include "shell/utility/search/finder.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/menu/shell_state.h"
#include "shell/utility/search/search_state.h"
#include "tests/shell/utility/utility_fixture.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace utility {
namespace {

using harness::Script;

// A run line counts only with its leading blank, so NOBLANK is left out. The command is matched in
// either case, and a line without a program name, as for NOTE, still counts.
TEST(UsedArchivesTest, TheSecondWordOfEveryRunLine) {
  std::vector<std::string> menu = {"[A] Games",
                                   "Golf",
                                   " C:\\GAMES",
                                   " RUNZIP GOLF GOLF.EXE",
                                   " A game",
                                   "Chess",
                                   " C:\\",
                                   " runzip chess chess",
                                   " ",
                                   "Old",
                                   " C:\\OLD",
                                   " RUNARJ OLD OLD.EXE",
                                   " RUNZIP NOTE",
                                   "Given",
                                   " C:\\",
                                   " RUNZIP GIVEN.ZIP G.EXE",
                                   "RUNZIP NOBLANK"};
  // The extension is added even to a name that already has one, which is how GIVEN.ZIP becomes
  // GIVEN.ZIP.ZIP.
  EXPECT_EQ(UsedArchives(menu, ".ZIP"),
            (std::set<std::string>{"GOLF.ZIP", "CHESS.ZIP", "NOTE.ZIP", "GIVEN.ZIP.ZIP"}));
  EXPECT_EQ(UsedArchives(menu, ".ARJ"), (std::set<std::string>{"OLD.ARJ"}));
  // No cap on the number of entries.
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back(" RUNZIP G" + std::to_string(i) + " G.EXE");
  EXPECT_EQ(UsedArchives(many, ".ZIP").size(), 1000u);
}

// A drive with one archive the menu runs, a second of the same name in another folder, and one
// that no entry runs.
class Finder : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    sb_.Write("TAMBRIL/TAMBRIL.MNU",
              sandbox::DosText({"[A] Games", "Golf", " C:\\GAMES", " RUNZIP GOLF GOLF.EXE",
                                " A game", "[B] GROUP B"}));
    sb_.Write("GAMES/GOLF.ZIP", "zip of golf");
    // Same name as the archive in GAMES: use is decided by file name, not by folder, so this copy
    // must not be listed either.
    sb_.Write("OLD/GOLF.ZIP", "an older golf");
    sb_.Write("OLD/UNUSED.ZIP", "nobody runs this");
  }
  void Find(const Script& keys) { RunScripted(keys, FindUnusedArchives); }
};

TEST_F(Finder, ListsTheArchivesNoEntryRuns) {
  // Two Enters accept both offered fields. The script then runs dry with the list still open,
  // which leaves it on the screen for the checks below.
  Find(Script().Keys("\r\r"));
  EXPECT_EQ(harness::Text(1, 5, 6), "C:\\OLD");
  EXPECT_EQ(harness::Text(1, 7, 15), "     UNUSED.ZIP");
  EXPECT_EQ(harness::Text(1, 8, 10), "          ");  // GOLF.ZIP is in use, in both places
  // 16 bytes is the length of the text in UNUSED.ZIP; neither GOLF.ZIP adds to the total.
  EXPECT_EQ(harness::Text(42, 25, 26), "Found: 1   Size: 16 Bytes ");
  EXPECT_NE(harness::Row(3).find("  ZIP Files Not In TAMBRIL  "), std::string::npos);
  // This run closes the list with Esc, so that the working files can be checked after a normal
  // end.
  Find(Script().Keys("\r\r").Ticks(1).Key(tui::kKeyEsc));
  EXPECT_FALSE(sb_.Exists("TAMBRIL/TAMBRIL.TMP"));
  EXPECT_FALSE(sb_.Exists("TAMBRIL/$$$$.$$$"));
}

TEST_F(Finder, ArjOnADriveOfZipsFindsNone) {
  // The first field takes the archive type, so the letter switches from ZIP to ARJ, and SetUp
  // wrote no ARJ.
  Find(Script().Keys("a\r\r"));
  EXPECT_NE(harness::Row(12).find("No Unused ARJ Files Found"), std::string::npos)
      << harness::Dump();
}

TEST_F(Finder, TheDialogAndItsEsc) {
  tui::WriteAt(30, 13, 7, 0, "menu");
  Find(Script().Key(tui::kKeyEsc));
  EXPECT_EQ(harness::Text(30, 13, 4), "menu");
  // Enter passes the first field, then a right click cancels in the second; the text under the
  // dialog must return from there too.
  Find(Script().Keys("\r").Click(40, 12, 2));
  EXPECT_EQ(harness::Text(30, 13, 4), "menu");
  Find(Script());
  EXPECT_EQ(harness::Text(14, 10, 53), "This procedure will find unused ZIP Or ARJ files that");
  EXPECT_EQ(harness::Text(24, 13, 24), "Search for ZIP or ARJ: Z");
  // Columns 35 and 42 hold the Z of ZIP and the A of ARJ, the letters to type, in red on grey;
  // column 36 is plain black on grey.
  EXPECT_EQ(harness::Attr(35, 13), 0x74);
  EXPECT_EQ(harness::Attr(36, 13), 0x70);
  EXPECT_EQ(harness::Attr(42, 13), 0x74);
}

TEST_F(Finder, WithoutItsMenuFileNothingIsCalledUnused) {
  // Without the menu no archive would count as used, and even GOLF.ZIP would be listed, so the
  // finder must report the error instead.
  std::remove(sb_.Host("TAMBRIL/TAMBRIL.MNU").c_str());
  Find(Script().Keys("\r\r"));
  EXPECT_NE(harness::Row(12).find("Error Reading TAMBRIL.MNU"), std::string::npos);
}

}  // namespace
}  // namespace utility
