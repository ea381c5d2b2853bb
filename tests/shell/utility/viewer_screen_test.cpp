// The document viewer on the screen: its frame, paging, the mouse, the
// search and the result list's totals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/search/search_state.h"
#include "shell/utility/viewer/viewer.h"
#include "shell/utility/viewer/viewer_parts.h"
#include "tests/harness/whole_file.h"
#include "tests/shell/utility/utility_fixture.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace utility {
namespace {

using harness::Script;

// "Line 001" to "Line <count>".
std::string NumberedLines(int count) {
  std::string text;
  char line[16];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, "Line %03d\r\n", i);
    text += line;
  }
  return text;
}

class Viewer : public UtilityTest {
 protected:
  // Runs the viewer on C:\<name>; true when it ended (Esc) before the script.
  bool View(const Script& keys, const std::string& name = "DOC.TXT",
            ViewMode mode = kViewDocument) {
    // RunScripted gives false when the keys run out while the viewer still waits for one. The last
    // page then stays on the screen for the checks.
    return RunScripted(keys, [&] { ViewDocument("C:\\" + name, name, mode); });
  }
};

TEST_F(Viewer, DrawsItsFrameAndThePage) {
  // The 100 characters fill row 4 with 80 and leave 20 for row 5.
  sb_.Write("DOC.TXT", "First line\r\n" + std::string(100, 'z') + "\r\n");
  EXPECT_FALSE(View(Script()));
  EXPECT_EQ(harness::Text(30, 1, 11), "TAMBRIL 4.2");
  EXPECT_EQ(harness::Attr(30, 1), 0x74);
  EXPECT_EQ(harness::Char(1, 2), 196);
  // Lines on rows 2 and 24 frame the text, which leaves rows 3 to 23, or 21 rows, for a page.
  EXPECT_EQ(harness::Char(80, 24), 196);
  EXPECT_EQ(harness::Text(4, 25, 15), "Print    Search");
  // The first letter of each command has its own colour: P in column 4 and S in column 13 are
  // 0x74, the rest of the word 0x70.
  EXPECT_EQ(harness::Attr(4, 25), 0x74);
  EXPECT_EQ(harness::Attr(5, 25), 0x70);
  EXPECT_EQ(harness::Attr(13, 25), 0x74);
  EXPECT_EQ(harness::Text(59, 25, 16), "VIEWING: DOC.TXT");
  EXPECT_EQ(harness::Attr(59, 25), 0x74);
  // "VIEWING: " takes nine columns from 59, so the name starts in column 68 with the other colour.
  EXPECT_EQ(harness::Attr(68, 25), 0x70);
  EXPECT_EQ(harness::Text(1, 3, 10), "First line");
  EXPECT_EQ(harness::Attr(1, 3), 0x1F);
  EXPECT_EQ(harness::Row(4), std::string(80, 'z'));
  // The space after the 20 characters shows that the rest of the row is blank.
  EXPECT_EQ(harness::Text(1, 5, 21), std::string(20, 'z') + " ");
  EXPECT_TRUE(harness::CursorHidden());
}

TEST_F(Viewer, EscGivesTheScreenBack) {
  sb_.Write("DOC.TXT", "text\r\n");
  // Colour 14 on background 2 reads back as attribute 0x2E, so the check below covers the colours
  // as well as the text.
  tui::WriteAt(1, 10, 14, 2, "under the viewer");
  EXPECT_TRUE(View(Script().Key(tui::kKeyEsc)));
  EXPECT_EQ(harness::Text(1, 10, 16), "under the viewer");
  EXPECT_EQ(harness::Attr(1, 10), 0x2E);
  EXPECT_TRUE(View(Script().Click(40, 12, 2)));  // a right click leaves too
}

TEST_F(Viewer, KeysAndClicksMoveThePage) {
  sb_.Write("DOC.TXT", NumberedLines(100));
  struct Case {
    const char* what;
    Script keys;
    const char* top;
  } cases[] = {
      {"Down", Script().Key(tui::kKeyDown), "Line 002"},
      {"Down, Up", Script().Key(tui::kKeyDown).Key(tui::kKeyUp), "Line 001"},
      {"Up at the top", Script().Key(tui::kKeyUp), "Line 001"},
      {"PgDn", Script().Key(tui::kKeyPgDn), "Line 022"},
      {"PgDn, PgUp", Script().Key(tui::kKeyPgDn).Key(tui::kKeyPgUp), "Line 001"},
      {"PgDn twice, PgUp", Script().Key(tui::kKeyPgDn).Key(tui::kKeyPgDn).Key(tui::kKeyPgUp),
       "Line 022"},
      {"End", Script().Key(tui::kKeyEnd), "Line 080"},
      {"End, PgDn stays", Script().Key(tui::kKeyEnd).Key(tui::kKeyPgDn), "Line 080"},
      {"End, Home", Script().Key(tui::kKeyEnd).Key(tui::kKeyHome), "Line 001"},
      {"click on row 24 is Down", Script().Click(10, 24), "Line 002"},
      {"click on row 22 is PgDn", Script().Click(10, 22), "Line 022"},
      {"click on row 3 is PgUp", Script().Key(tui::kKeyEnd).Click(10, 3), "Line 059"},
      {"click on row 2 is Up", Script().Key(tui::kKeyDown).Click(10, 2), "Line 001"},
      {"other keys only redraw", Script().Key(tui::kKeyDown).Keys("x"), "Line 002"},
  };
  for (const Case& c : cases) {
    // Each case opens the file anew at its first line, so no case depends on the one before. False
    // also shows that none of these keys leaves the viewer.
    EXPECT_FALSE(View(c.keys)) << c.what;
    EXPECT_EQ(harness::Text(1, 3, 8), c.top) << c.what;
  }
  View(Script().Key(tui::kKeyEnd));
  EXPECT_EQ(harness::Text(1, 23, 8), "Line 100");
}

TEST_F(Viewer, PagesThroughAFileOfManyGigabytes) {
  sb_.Write("BIG.TXT", "");
  // The size is beyond 32-bit positions. The hole reads as NUL bytes without a line end, and 5 GiB
  // is exactly 67,108,864 rows of 80, so the text appended next starts a row of its own.
  std::filesystem::resize_file(sb_.Host("BIG.TXT"), 5LL << 30);  // sparse: no disk taken
  std::ofstream(sb_.Host("BIG.TXT"), std::ios::binary | std::ios::app) << "THE END\r\n";
  EXPECT_FALSE(View(Script().Key(tui::kKeyEnd), "BIG.TXT"));
  EXPECT_EQ(harness::Text(1, 23, 7), "THE END");
  EXPECT_FALSE(View(Script().Key(tui::kKeyEnd).Key(tui::kKeyPgUp).Key(tui::kKeyPgDn), "BIG.TXT"));
  EXPECT_EQ(harness::Text(1, 23, 7), "THE END");
}

TEST_F(Viewer, FindsAndMarksTextAlsoAcrossBlocks) {
  // "The DOS prompt" is row 31 of the file. The second page starts at row 22, which puts it on
  // screen row 3 + (31 - 22) = 12.
  std::string text = NumberedLines(30) + "The DOS prompt\r\n" + NumberedLines(3000) +
                     "line with dos in it, and DOS again\r\n";
  sb_.Write("DOC.TXT", text);
  EXPECT_FALSE(View(Script().Key(tui::kKeyAltS).Keys("dos\r")));
  // The first page that holds it: rows 22 to 42 of the file.
  EXPECT_EQ(harness::Text(1, 3, 8), "Line 022");
  EXPECT_EQ(harness::Text(1, 12, 14), "The DOS prompt");
  // The typed "dos" matches "DOS" in columns 5 to 7; column 8 has the plain text colour again.
  EXPECT_EQ(harness::Attr(5, 12), 0x0E);
  EXPECT_EQ(harness::Attr(7, 12), 0x0E);
  EXPECT_EQ(harness::Attr(8, 12), 0x1F);
  // Alt-S with the same text goes on from the next page, past many blocks;
  // only the first of a row is marked.
  EXPECT_FALSE(
      View(Script().Key(tui::kKeyAltS).Keys("dos\r").Key(tui::kKeyAltS).Key(tui::kKeyEnter)));
  // The row is looked up instead of computed. The small "l" keeps the numbered lines from
  // matching.
  int row = 0;
  for (int r = 3; r <= 23; ++r) {
    if (harness::Text(1, r, 9) == "line with") row = r;
  }
  ASSERT_NE(row, 0) << harness::Dump();
  // "line with " is ten characters, so the first match starts in column 11; the second one, in
  // column 26, stays unmarked.
  EXPECT_EQ(harness::Attr(11, row), 0x0E);
  EXPECT_EQ(harness::Attr(26, row), 0x1F);
}

TEST_F(Viewer, ReportsATextThatIsNotThere) {
  sb_.Write("DOC.TXT", NumberedLines(50));
  EXPECT_FALSE(View(Script().Key(tui::kKeyAltS).Keys("nowhere\r")));
  // The text was typed in small letters, but the message shows it in capitals.
  EXPECT_EQ(harness::Text(32, 12, 17), "NOWHERE Not Found");
  EXPECT_EQ(harness::Attr(32, 12), 0x4F);
  ASSERT_FALSE(harness::Beeps().empty());
  EXPECT_EQ(harness::Beeps().back().freq, 2000);
  // Over the page that holds the end of the file.
  EXPECT_EQ(harness::Text(1, 3, 8), "Line 043");
}

TEST_F(Viewer, EscInTheSearchFieldKeepsTextAndPage) {
  sb_.Write("DOC.TXT", NumberedLines(100));
  EXPECT_FALSE(View(Script()
                        .Key(tui::kKeyAltS)
                        .Keys("080\r")
                        .Key(tui::kKeyAltS)
                        .Key(tui::kKeyBackspace)
                        .Key(tui::kKeyBackspace)
                        .Key(tui::kKeyBackspace)
                        .Key(tui::kKeyEsc)));
  EXPECT_EQ(harness::Text(1, 3, 8), "Line 064");
  EXPECT_EQ(harness::Attr(6, 19), 0x0E);
}

TEST_F(Viewer, ListModeShowsTheTotals) {
  sb_.Write("LIST.TMP", "\r\nC:\\\r\n\r\n     A.BAT\r\n");
  // The viewer takes the totals from this shared search state, not from the list file, so they are
  // set before it runs.
  search.foundCount = 3;
  search.foundBytes = 1234567;
  EXPECT_FALSE(View(Script(), "LIST.TMP", kViewList));
  EXPECT_EQ(harness::Text(42, 25, 32), "Found: 3   Size: 1,234,567 Bytes");
  EXPECT_EQ(harness::Text(1, 4, 1), " ");
  // This is the file's second row. A document would show it on screen row 4; the list has it one
  // row lower.
  EXPECT_EQ(harness::Text(1, 5, 3), "C:\\");
  // Totals of a huge search stay on the row, whole.
  search.foundCount = 123456789;
  search.foundBytes = 9876543210123LL;
  View(Script(), "LIST.TMP", kViewList);
  std::string totals = "Found: 123456789   Size: 9,876,543,210,123 Bytes";
  // These totals are 48 characters long. From column 42 they would run past the edge, so they
  // start at 81 - 48 = 33 and end in column 80.
  EXPECT_EQ(harness::Text(81 - static_cast<int>(totals.size()), 25, totals.size()), totals);
  EXPECT_EQ(harness::Text(4, 25, 15), "Print    Search");
}

TEST_F(Viewer, TheManualIsMissingOrAnyOtherFileIsQuiet) {
  tui::WriteAt(1, 12, 7, 0, "menu");
  // False means that the message about the missing manual waits for a key.
  EXPECT_FALSE(View(Script(), "TAMBRIL.DOC"));
  EXPECT_EQ(harness::Text(31, 12, 19), "Missing TAMBRIL.DOC");
  EXPECT_EQ(harness::Attr(31, 12), 0x4E);
  EXPECT_EQ(harness::Beeps().back().freq, 2000);
  EXPECT_TRUE(View(Script().Key(tui::kKeyEsc), "TAMBRIL.DOC"));
  EXPECT_EQ(harness::Text(1, 12, 4), "menu");
  // The script has no keys, so true shows that the viewer returned without asking for one or
  // drawing over the menu.
  EXPECT_TRUE(View(Script(), "NOSUCH.TXT"));
  EXPECT_EQ(harness::Text(1, 12, 4), "menu");
}

// It stands outside the test so that the callback can count without a capture.
int calendarOpened = 0;

TEST_F(Viewer, AClickOnTheDateOpensTheCalendar) {
  sb_.Write("DOC.TXT", NumberedLines(100));
  SetViewerCalendar([] { ++calendarOpened; });
  EXPECT_FALSE(View(Script().Key(tui::kKeyPgDn).Click(15, 1)));
  EXPECT_EQ(calendarOpened, 1);
  EXPECT_EQ(harness::Text(1, 3, 8), "Line 022");
  // The callback is shared by all tests in the process, so it is taken out again.
  SetViewerCalendar(nullptr);
}

// F1 in the main menu of the shell shows the installed manual.
TEST_F(Viewer, F1InTheMenuShowsTheManual) {
  // Fresh parts and an empty group keep what earlier tests left out of the menu; attaching the
  // viewer's parts is what gives F1 its manual.
  menu::shellParts = menu::ShellParts{};
  AttachViewerParts(menu::shellParts);
  menu::menuGroup = menu::MenuGroup{};
  menu::shell.groupEmpty = true;
  harness::Feed(Script().Key(tui::kKeyF1));
  // The menu is called without RunScripted, so the exception for a script that ran out arrives
  // here. The manual is still on the screen then.
  try {
    menu::GetMenuCommand();
  } catch (const harness::ScriptEnded&) {
  }
  std::string manual = harness::ReadWhole(harness::DataPath("TAMBRIL.DOC"));
  std::string first(manual.substr(0, manual.find('\r')));
  EXPECT_EQ(harness::Text(1, 3, first.size()), first);
  EXPECT_EQ(harness::Text(59, 25, 20), "VIEWING: TAMBRIL.DOC");
}

}  // namespace
}  // namespace utility
