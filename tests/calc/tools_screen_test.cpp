// The category menus, the computer-number screen, the roman numerals and the
// program's own start.
#include <gtest/gtest.h>

#include "calc/tables/category_menu.h"
#include "calc/tables/conversion_tools.h"
#include "calc/tables/table_screen.h"
#include "calc/tables/unit_tables.h"
#include "calc/tambrilu.h"
#include "tests/calc/screen_fixture.h"
#include "tui/input.h"

namespace calc {
namespace {

using namespace calc::testing;
using harness::Script;

// The value field of a row: 36 columns in the computer-number screen, 22
// elsewhere.
std::string Value(int unit) {
  // The table object keeps the state of the tool that ran last, even after the script's end has
  // stopped it, so it still describes the screen in the machine. Unit 1 is the row just below
  // topRow.
  return FieldText(table.valueColumn, table.topRow + unit,
                   table.category == kComputerNumbers ? 36 : 22);
}

TEST(CategoryMenuTest, ScientificLayout) {
  // An empty script ends at the first wait for input, so RunTool returns false and the menu is
  // still on the screen to be read.
  EXPECT_FALSE(RunTool(Script(), RunScientificTables));
  EXPECT_EQ(harness::Char(23, 4), 223);
  EXPECT_EQ(harness::Attr(23, 4), 0x7C);
  EXPECT_EQ(harness::Char(57, 6), 196);
  EXPECT_EQ(harness::Text(24, 5, 32), "  SCIENTIFIC CONVERSION TABLES  ");
  EXPECT_EQ(harness::Attr(30, 5), 0x7F);
  EXPECT_EQ(harness::Text(30, 8, 22), " TEMPERATURE          ");
  EXPECT_EQ(harness::Attr(30, 8), 0x4F);  // highlighted
  EXPECT_EQ(harness::Attr(51, 8), 0x4F);  // one width for every item
  EXPECT_EQ(harness::Text(30, 19, 8), " ENERGY ");
  EXPECT_EQ(harness::Attr(30, 19), 0x70);
  EXPECT_EQ(harness::Attr(59, 10), 0x08);  // shadow
  EXPECT_TRUE(harness::CursorHidden());
  // The shell's key line is blanked while the menu is open.
  EXPECT_EQ(harness::Row(25), std::string(80, ' '));
  EXPECT_EQ(harness::Attr(1, 25), 0x77);
}

TEST(CategoryMenuTest, GeneralLayout) {
  EXPECT_FALSE(RunTool(Script(), RunGeneralTables));
  EXPECT_EQ(harness::Char(25, 6), 223);
  EXPECT_EQ(harness::Char(55, 6), 223);
  EXPECT_EQ(harness::Text(32, 10, 18), " LENGTH (PART 1)  ");
  // The eight items fill rows 10 to 17, so the roman numerals come last and one Up from the first
  // item reaches them.
  EXPECT_EQ(harness::Text(32, 17, 16), " ROMAN NUMERALS ");
}

TEST(CategoryMenuTest, KeysAndClicks) {
  const std::vector<std::string> items = CategoryItems(kFirstScientific, kScientificCount);
  // Items count from 1 and start on row 8, so a click on row 10 means item 3. Up from item 1 wraps
  // to item 12, and Left steps back in the same way, so two of them give 11. Up and two Downs pass
  // through 12 and 1 to 2. A key that means nothing to the menu, such as x, leaves the choice
  // alone.
  const struct {
    Script script;
    bool chosen;
    int current;
  } cases[] = {
      {Script().Key(tui::kKeyUp).Key(tui::kKeyEnter), true, 12},
      {Script().Key(tui::kKeyLeft).Key(tui::kKeyLeft).Key(tui::kKeyEnter), true, 11},
      {Script().Key(tui::kKeyUp).Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyEnter), true,
       2},
      {Script().Key(tui::kKeyEsc), false, 1},
      {Script().Key(tui::kKeyDown).Click(5, 5, 2), false, 2},
      {Script().Click(40, 10).Ticks(1).Key(tui::kKeyEnter), true, 3},  // a click moves
      {Script().Click(40, 10).Ticks(1).Click(40, 10), true, 3},        // a second one chooses
      {Script().Click(28, 10).Ticks(1).Key(tui::kKeyEnter), true, 1},  // outside columns 29 to 52
      {Script().Keys("x").Key(tui::kKeyEnter), true, 1},
  };
  for (const auto& c : cases) {
    int current = 1;
    bool chosen = false;
    EXPECT_TRUE(RunTool(c.script, [&] { chosen = CategoryMenu("  T  ", items, current); }));
    EXPECT_EQ(chosen, c.chosen);
    // The position is handed back even when nothing was chosen: Down and then leaving gives 2.
    EXPECT_EQ(current, c.current);
  }
}

TEST(CategoryMenuTest, TheMenuComesBackOnTheSameCategory) {
  // Two Downs lead from row 8 to row 10, Enter opens that table and Esc closes it. The script ends
  // there, with the menu waiting again.
  EXPECT_FALSE(
      RunTool(Script().Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyEnter).Key(tui::kKeyEsc),
              RunScientificTables));
  EXPECT_EQ(harness::Attr(30, 10), 0x4F);  // LOGARITHMS still highlighted
  EXPECT_EQ(harness::Row(25), std::string(80, ' '));
}

TEST(ToolsTest, LeavingGivesTheScreenBack) {
  // Each script opens something different on the way and leaves with one Esc for each level still
  // open, so every saved screen has to be put back in turn.
  const struct {
    void (*tool)();
    Script script;
  } cases[] = {
      {RunScientificTables, Script().Key(tui::kKeyEsc)},
      {RunScientificTables, Script()
                                .Key(tui::kKeyDown)
                                .Key(tui::kKeyEnter)
                                .Keys("5\r")
                                .Key(tui::kKeyEsc)
                                .Key(tui::kKeyEsc)},
      {RunGeneralTables, Script()
                             .Key(tui::kKeyUp)
                             .Key(tui::kKeyEnter)
                             .Keys("12\r")
                             .Key(tui::kKeyEsc)
                             .Key(tui::kKeyEsc)},
      {RunGeneralTables, Script()
                             .Key(tui::kKeyEnter)
                             .Key(tui::kKeyAltC)
                             .Key(tui::kKeyF1)
                             .Keys("x")
                             .Key(tui::kKeyEsc)
                             .Key(tui::kKeyEsc)
                             .Key(tui::kKeyEsc)},
      {RunComputerNumbers, Script().Keys("65\r").Key(tui::kKeyEsc)},
  };
  for (const auto& c : cases) {
    // RunTool would draw and run in one go; the snapshot has to be taken between the two.
    harness::StartHeadless(c.script);
    DrawShellScreen();
    const auto screen = Snapshot(1, 24);
    c.tool();
    EXPECT_EQ(Snapshot(1, 24), screen) << harness::Dump();
    // Row 25 is left out of the snapshot because the tools leave it blank instead of restoring it.
    EXPECT_EQ(harness::Row(25), std::string(80, ' '));
    EXPECT_EQ(harness::Attr(40, 25), 0x77);
    // DrawShellScreen put the cursor at column 5, row 7, and the tool must return it there.
    EXPECT_EQ(harness::CursorCol(), 5);
    EXPECT_EQ(harness::CursorRow(), 7);
  }
}

TEST(ComputerNumberScreen, Layout) {
  EXPECT_FALSE(RunTool(Script(), RunComputerNumbers));
  // Between the frame's rows 10 and 16 lie five unit rows: decimal on 11, hex on 12, octal on 13,
  // the character on 14 and binary on 15.
  EXPECT_EQ(table.topRow, 10);
  EXPECT_EQ(table.bottomRow, 16);
  EXPECT_EQ(table.valueColumn, 24);
  EXPECT_EQ(harness::Char(22, 11), '=');
  EXPECT_EQ(harness::Text(31, 10, 18), " COMPUTER NUMBERS ");
  // The codes 0x11 and 0x10 are the left and right arrowheads of the PC character set.
  EXPECT_EQ(harness::Text(20, 16, 41), " Use \x11 and \x10 keys to change ASCII values ");
  EXPECT_EQ(harness::Attr(25, 16), 0x74);
  EXPECT_EQ(harness::Attr(31, 16), 0x74);
  EXPECT_EQ(harness::Row(25), std::string(80, ' '));
}

// Holds the keys and the texts expected in rows 1, 2, 3 and 5. The character row is left out and
// has its own test, as it may hold a raw cell that is no plain text.
struct ComputerCase {
  Script script;
  const char* dec;
  const char* hex;
  const char* oct;
  const char* bin;
};

TEST(ComputerNumberScreen, Conversions) {
  // Up wraps, so one Up from the decimal row reaches binary and two reach the character row. The
  // row typed in keeps its text in capitals: 00ff stays 00FF. Zero leaves the other rows empty,
  // and so does 100000000 in hex, which is 2^32 and shows as 0. Right and Left step through the
  // codes 1 to 255 and wrap past 0: Left from 1 gives 255, Right from 255 gives 1. FFFFFFFF is
  // read as a signed 32-bit number, hence -1.
  const ComputerCase cases[] = {
      {Script().Keys("65\r"), "65", "41", "101", "1000001"},
      {Script().Key(tui::kKeyDown).Keys("00ff\r"), "255", "00FF", "377", "11111111"},
      {Script().Key(tui::kKeyDown).Keys("100000000\r"), "0", "100000000", "", ""},
      // Without the checks of Enter a Hex entry may be negative.
      {Script().Key(tui::kKeyDown).Keys("FFFFFFFF").Key(tui::kKeyAltR), "-1", "FFFFFFFF",
       "37777777777", "11111111111111111111111111111111"},
      {Script().Key(tui::kKeyUp).Keys("1111011\r"), "123", "7B", "173", "1111011"},
      {Script().Key(tui::kKeyDown).Key(tui::kKeyDown).Keys("777\r"), "511", "1FF", "777",
       "111111111"},
      {Script().Keys("2147483647\r"), "2147483647", "7FFFFFFF", "17777777777",
       "1111111111111111111111111111111"},
      {Script().Keys("0\r"), "0", "", "", ""},
      {Script().Key(tui::kKeyRight), "1", "1", "1", "1"},
      {Script().Keys("1\r").Key(tui::kKeyLeft), "255", "FF", "377", "11111111"},
      {Script().Keys("255\r").Key(tui::kKeyRight), "1", "1", "1", "1"},
      {Script().Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyDown).Keys("a"), "97", "61",
       "141", "1100001"},
      {Script().Key(tui::kKeyUp).Key(tui::kKeyUp).Key(tui::kKeyF1), "187", "BB", "273", "10111011"},
      {Script().Keys("99999999999").Key(tui::kKeyRight), "99999999999", "", "", ""},
  };
  for (const auto& c : cases) {
    // The script runs out while the tool waits for the next key, so the rows are read with the
    // screen still open.
    EXPECT_FALSE(RunTool(c.script, RunComputerNumbers));
    EXPECT_EQ(Value(1), c.dec) << harness::Dump();
    EXPECT_EQ(Value(2), c.hex);
    EXPECT_EQ(Value(3), c.oct);
    EXPECT_EQ(Value(5), c.bin);
  }
}

TEST(ComputerNumberScreen, CharacterRow) {
  EXPECT_FALSE(RunTool(Script().Keys("1\r"), RunComputerNumbers));
  // The character row is unit 4, on row 10 + 4 = 14.
  EXPECT_EQ(harness::Char(24, 14), 1);  // the PC's smiley face, as a raw cell
  EXPECT_EQ(harness::Attr(24, 14), 0x74);
  EXPECT_EQ(harness::Attr(24, 12), 0x71);
  // A navigation key in the Char row is converted and then moves.
  EXPECT_FALSE(
      RunTool(Script().Key(tui::kKeyUp).Key(tui::kKeyUp).Key(tui::kKeyDown), RunComputerNumbers));
  // 208 is 128 + 80, and 80 is the PC scan code of Down. F1, with scan code 59, gives 187 in the
  // same way in the test above.
  EXPECT_EQ(Value(1), "208");
  // The two Ups had wrapped to row 4; the Down was converted there and then moved on to row 5.
  EXPECT_EQ(table.selectedRow, 5);
  EXPECT_FALSE(RunTool(Script().Keys("0\r"), RunComputerNumbers));
  // Code 0 is written as it is and not replaced by a blank.
  EXPECT_EQ(harness::Char(24, 14), 0);
}

TEST(ComputerNumberScreen, RefusalsKeepTheRows) {
  // The first three entries are the same number, 2^31, in decimal, hex and octal: one more than
  // the largest value Enter accepts. The last one types a digit and erases it, so Enter finds an
  // empty field. The downs field counts the steps from the decimal row to the row typed in.
  const struct {
    int downs;
    const char* keys;
    const char* message;
  } cases[] = {
      {0, "2147483648\r", "  OUT OF RANGE  "},
      {1, "80000000\r", "  OUT OF RANGE  "},
      {2, "20000000000\r", "  OUT OF RANGE  "},
      {0, "5\b\r", " ILLEGAL NUMBER "},
  };
  for (const auto& c : cases) {
    // Entering 65 first gives the other rows values that a refusal could spoil.
    Script s = Script().Keys("65\r");
    for (int i = 0; i < c.downs; ++i) s.Key(tui::kKeyDown);
    s.Keys(c.keys);
    EXPECT_FALSE(RunTool(s, RunComputerNumbers));
    // The message covers the value field of the row that was refused, 16 characters from column
    // 24.
    EXPECT_EQ(harness::Text(24, 11 + c.downs, 16), c.message) << c.keys;
    EXPECT_EQ(BeepsOf(2000, 50), 1);
    // The same script runs again with one more key, which takes the message away. The refused text
    // then stands in its own row again, so row 2 shows 80000000 when hex was typed, and 41, the
    // hex form of 65, in the other cases.
    EXPECT_FALSE(RunTool(Script(s).Keys("x"), RunComputerNumbers));
    EXPECT_EQ(Value(2), c.downs == 1 ? "80000000" : "41");
    EXPECT_EQ(Value(4), "A");
    EXPECT_EQ(Value(5), "1000001");
  }
}

TEST(RomanScreen, Layout) {
  EXPECT_FALSE(
      RunTool(Script(), [] { RunRomanScreen(CategoryItems(kFirstGeneral, kGeneralCount)[7]); }));
  EXPECT_EQ(table.topRow, 3);
  EXPECT_EQ(table.bottomRow, 23);
  EXPECT_EQ(table.valueColumn, 33);
  EXPECT_EQ(harness::Char(31, 4), '=');
  EXPECT_EQ(harness::Text(17, 5, 13), "roman numeral");
  EXPECT_EQ(harness::Text(30, 7, 20), "ROMAN NUMERAL VALUES");
  EXPECT_EQ(harness::Text(17, 18, 47), "X    = 10  XXV   = 25   LXXX = 80   M    = 1000");
  EXPECT_EQ(harness::Text(17, 21, 45), "Example:  MCMXCIII = M + CM + XC + III = 1993");
  EXPECT_EQ(harness::Attr(24, 9), 0x7F);
  EXPECT_EQ(harness::Attr(27, 9), 0x70);
  EXPECT_EQ(harness::Char(16, 6), 196);
  EXPECT_EQ(harness::Row(25), std::string(80, ' '));
  EXPECT_EQ(harness::Text(27, 3, 26), "  ROMAN NUMERALS    TABLE ");
}

// The general menu's last item, then keys in the number row or, after a
// Down, the numeral row.
Script RomanScript(bool numeralRow, const std::string& keys) {
  // Up from the first item wraps to the last, so the script holds however many items the menu has.
  Script s = Script().Key(tui::kKeyUp).Key(tui::kKeyEnter);
  if (numeralRow) s.Key(tui::kKeyDown);
  s.Keys(keys);
  return s;
}

TEST(RomanScreen, Conversions) {
  // The number row accepts what ParseNumber can read: 1e3 is kept as 1E3 and gives M, and 0012
  // stays as typed while it converts as 12. A fraction such as 2.5 is no error but leaves the
  // numeral empty. Numerals may be typed in small letters and show in capitals.
  const struct {
    bool numeralRow;
    const char* keys;
    const char* number;
    const char* numeral;
  } cases[] = {
      {false, "1994\r", "1994", "MCMXCIV"},
      {false, "3999\r", "3999", "MMMCMXCIX"},
      {false, "1\r", "1", "I"},
      {false, "4\r", "4", "IV"},
      {false, "9\r", "9", "IX"},
      {false, "14\r", "14", "XIV"},
      {false, "40\r", "40", "XL"},
      {false, "90\r", "90", "XC"},
      {false, "400\r", "400", "CD"},
      {false, "900\r", "900", "CM"},
      {false, "1e3\r", "1E3", "M"},
      {false, "0012\r", "0012", "XII"},
      {false, "2.5\r", "2.5", ""},
      {true, "xlix\r", "49", "XLIX"},
      {true, "MCMXCIII\r", "1993", "MCMXCIII"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(RunTool(RomanScript(c.numeralRow, c.keys), RunGeneralTables));
    EXPECT_EQ(Value(1), c.number) << c.keys;
    EXPECT_EQ(Value(2), c.numeral) << c.keys;
    // The row typed in is marked by its attribute: topRow is 3, so the number is on row 4 and the
    // numeral on row 5.
    EXPECT_EQ(harness::Attr(33, c.numeralRow ? 5 : 4), 0x74);
  }
}

TEST(RomanScreen, Refusals) {
  // A number that reads well but is too large or negative is out of range, while 0 and text that
  // can't be read are illegal. A numeral has only the second message, also when it was erased to
  // nothing before Enter, as in X and a backspace.
  const struct {
    bool numeralRow;
    const char* keys;
    const char* message;
  } cases[] = {
      {false, "4000\r", "  OUT OF RANGE  "}, {false, "-5\r", "  OUT OF RANGE  "},
      {false, "0\r", " ILLEGAL NUMBER "},    {false, "1..2\r", " ILLEGAL NUMBER "},
      {true, "IIII\r", " ILLEGAL NUMBER "},  {true, "IC\r", " ILLEGAL NUMBER "},
      {true, "MMMM\r", " ILLEGAL NUMBER "},  {true, "X\b\r", " ILLEGAL NUMBER "},
      {true, "12\r", " ILLEGAL NUMBER "},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(RunTool(RomanScript(c.numeralRow, c.keys), RunGeneralTables));
    EXPECT_EQ(harness::Text(33, c.numeralRow ? 5 : 4, 16), c.message) << c.keys;
  }
  // The rows shown before stay.
  EXPECT_FALSE(RunTool(RomanScript(false, "7\r4000\rx"), RunGeneralTables));
  // The 7 had filled this row, and the refused 4000 must not change or clear it. The x takes the
  // message away, so that both rows can be read.
  EXPECT_EQ(Value(2), "VII");
  EXPECT_EQ(Value(1), "4000");  // the rejected entry, back for editing
}

TEST(ProgramTest, RefusesAnyOtherArgument) {
  // The argument has to match exactly: small letters, a lacking dash, an empty text and no
  // argument at all are each refused. The first entry stands for the program's name, as in argv.
  for (std::vector<const char*> args : std::vector<std::vector<const char*>>{{"tambrilu", "-d-"},
                                                                             {"tambrilu", "-D"},
                                                                             {"tambrilu"},
                                                                             {"tambrilu", "D-"},
                                                                             {"tambrilu", ""}}) {
    harness::StartHeadless();
    DrawShellScreen();
    const auto screen = Snapshot();
    ::testing::internal::CaptureStdout();
    // A refusal is no success: it exits with 1.
    EXPECT_EQ(RunTambrilu(static_cast<int>(args.size()), const_cast<char**>(args.data())), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nThis program needs TAMBRIL.EXE to run\n");
    // ASSERT stops the test here when there is no beep, since the next lines read element 0.
    ASSERT_EQ(harness::Beeps().size(), 1u);
    EXPECT_EQ(harness::Beeps()[0].freq, 2000);
    EXPECT_EQ(harness::Beeps()[0].ms, 75);
    // The message goes to standard output only, so all 25 rows must be as the shell left them.
    EXPECT_EQ(Snapshot(), screen);
  }
}

TEST(ProgramTest, TheProgramRunsEachTool) {
  // A second argument after a known one is ignored, as the extra one shows. Each script ends by
  // leaving the tool, for the program has to return by itself with exit code 0.
  const struct {
    std::vector<std::string> args;
    Script script;
    int lastRow;  // rows given back exactly; the tables clear row 25
  } cases[] = {
      {{"-D-"}, Script().Key(tui::kKeyF3).Keys("2*3\r").Key(tui::kKeyEsc), 25},
      {{"-D-", "extra"}, Script().Key(tui::kKeyEsc), 25},
      {{"-E-"}, Script().Keys("65\r").Key(tui::kKeyEsc), 24},
      {{"-F-"}, Script().Key(tui::kKeyEnter).Keys("1\r").Key(tui::kKeyEsc).Key(tui::kKeyEsc), 24},
      {{"-G-"}, Script().Key(tui::kKeyEsc), 24},
  };
  for (const auto& c : cases) {
    harness::StartHeadless();
    DrawShellScreen();
    // Taken before the run and limited to lastRow, as only the first tool gives row 25 back.
    const auto screen = Snapshot(1, c.lastRow);
    EXPECT_EQ(harness::Run(harness::ProgramPath("tambrilu"), c.args, c.script), 0) << c.args[0];
    EXPECT_EQ(Snapshot(1, c.lastRow), screen) << c.args[0] << "\n" << harness::Dump();
  }
  // The fresh machine starts with no beeps recorded, so the count below belongs to this refusal
  // alone.
  harness::StartHeadless();
  EXPECT_EQ(harness::Run(harness::ProgramPath("tambrilu"), {"-d-"}), 1);
  EXPECT_EQ(BeepsOf(2000, 75), 1);
}

}  // namespace
}  // namespace calc
