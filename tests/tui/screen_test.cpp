/*
 * Drives the drawing calls and reads the resulting cells back from the text buffer through the
 * harness's Char, Attr and Text. Columns and rows count from 1, and a cell is a character plus an
 * attribute byte, so many tests check both halves. Box and line styles run from tables of expected
 * code page 437 characters. The beep test reads the harness's log instead of the screen.
 */
#include "tui/screen.h"

#include <gtest/gtest.h>

#include "tests/harness/harness.h"

namespace {

using harness::Attr;
using harness::Char;
using harness::Text;

class ScreenTest : public ::testing::Test {
 protected:
  // Each test gets a fresh start here; checks on cells nobody drew, such as a blank with attribute
  // 7, depend on it.
  void SetUp() override { harness::StartHeadless(); }
};

TEST_F(ScreenTest, RepeatCharLimits) {
  EXPECT_EQ(tui::RepeatChar(0, 'x'), "");
  EXPECT_EQ(tui::RepeatChar(-3, 'x'), "");
  EXPECT_EQ(tui::RepeatChar(80, 'x'), std::string(80, 'x'));
  // A count over 80 is not clamped to 80: it falls back to a single character.
  EXPECT_EQ(tui::RepeatChar(81, 'x'), "x");
}

TEST_F(ScreenTest, MakeAttr) {
  // The background fills the high four bits: 15 + 1 * 16 = 31, and 0 + 7 * 16 = 112.
  EXPECT_EQ(tui::MakeAttr(15, 1), 31);
  EXPECT_EQ(tui::MakeAttr(0, 7), 112);
  EXPECT_EQ(tui::MakeAttr(15, 15), 255);
}

TEST_F(ScreenTest, FastWriteRunsOnIntoTheNextRow) {
  // Columns 75 to 80 hold six characters, so the other four start row 4 and "J" lands in column 4.
  tui::FastWrite(75, 3, 0x1F, "ABCDEFGHIJ");
  EXPECT_EQ(Text(75, 3, 6), "ABCDEF");
  EXPECT_EQ(Text(1, 4, 4), "GHIJ");
  EXPECT_EQ(Attr(4, 4), 0x1F);
}

TEST_F(ScreenTest, FastWriteStopsAtTheEndOfTheBuffer) {
  // Only three cells remain from column 78 of row 25; "DEF" has nowhere to go.
  tui::FastWrite(78, 25, 0x1F, "ABCDEF");
  EXPECT_EQ(Text(78, 25, 3), "ABC");
  tui::FastWrite(1, 1, 7, std::string(100, 'z'));  // cut to 80
  EXPECT_EQ(Char(80, 1), 'z');
  // An uncut string would have run on to here with its 81st character.
  EXPECT_EQ(Char(1, 2), ' ');
}

TEST_F(ScreenTest, WriteCharsAndPaintCellsKeepTheOtherHalf) {
  tui::FastWrite(1, 5, 0x4E, "hello");
  tui::WriteChars(1, 5, "HE");
  EXPECT_EQ(Text(1, 5, 5), "HEllo");
  EXPECT_EQ(Attr(1, 5), 0x4E);
  tui::PaintCells(2, 5, 0x70, 2);
  EXPECT_EQ(Attr(1, 5), 0x4E);
  EXPECT_EQ(Attr(2, 5), 0x70);
  EXPECT_EQ(Attr(3, 5), 0x70);
  EXPECT_EQ(Attr(4, 5), 0x4E);
  EXPECT_EQ(Text(1, 5, 5), "HEllo");
}

TEST_F(ScreenTest, ClearAreaStopsAtColumn80) {
  tui::FastWrite(1, 5, 0x1F, std::string(80, 'x'));
  tui::FastWrite(1, 6, 0x1F, "y");
  // Only the 11 cells from 70 to 80 may be cleared; running on to 95 would wipe the "y" that
  // starts row 6.
  tui::ClearArea(70, 5, 95, 5, 7, 0);
  EXPECT_EQ(Text(69, 5, 12), "x           ");
  EXPECT_EQ(Attr(80, 5), 7);
  EXPECT_EQ(Char(1, 6), 'y');
  tui::ClearArea(1, 6, 10, 5, 7, 0);  // y2 < y1: nothing
  EXPECT_EQ(Char(1, 6), 'y');
}

struct BoxCase {
  uint16_t style;
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// Deriving from ScreenTest gives every style its own headless start.
class DrawBoxStyles : public ScreenTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DrawBoxStyles, DrawsTheFrameCharacters) {
  const BoxCase& c = GetParam();
  tui::DrawBox(10, 5, 20, 9, 15, 1, c.style);
  EXPECT_EQ(Char(10, 5), c.topLeft);
  EXPECT_EQ(Char(20, 5), c.topRight);
  EXPECT_EQ(Char(10, 9), c.bottomLeft);
  EXPECT_EQ(Char(20, 9), c.bottomRight);
  EXPECT_EQ(Char(15, 5), c.horizontal);
  EXPECT_EQ(Char(15, 9), c.horizontal);
  EXPECT_EQ(Char(10, 7), c.vertical);
  EXPECT_EQ(Char(20, 7), c.vertical);
  EXPECT_EQ(Attr(10, 5), 31);
  EXPECT_EQ(Char(15, 7), ' ');  // DrawBox leaves the inside alone
  EXPECT_EQ(Attr(15, 7), 7);
}

// Styles 0 to 4 select a set of frame characters. The larger ones here draw the character in their
// low byte: 42 is '*', and 0x1F2A has the low byte 0x2A, also 42.
INSTANTIATE_TEST_SUITE_P(AllStyles, DrawBoxStyles,
                         ::testing::Values(BoxCase{0, ' ', ' ', ' ', ' ', ' ', ' '},
                                           BoxCase{1, 218, 191, 192, 217, 196, 179},
                                           BoxCase{2, 201, 187, 200, 188, 205, 186},
                                           BoxCase{3, 214, 183, 211, 189, 196, 186},
                                           BoxCase{4, 213, 184, 212, 190, 205, 179},
                                           BoxCase{42, '*', '*', '*', '*', '*', '*'},
                                           BoxCase{0x1F2A, '*', '*', '*', '*', '*', '*'}));

TEST_F(ScreenTest, NarrowBoxHasCornersOnlyOnTopAndBottom) {
  tui::DrawBox(10, 5, 11, 7, 7, 0, 1);
  // With columns 10 and 11 only, no cell is left between the corners: 0xDA and 0xBF are 218 and
  // 191 of style 1.
  EXPECT_EQ(Text(10, 5, 2), "\xDA\xBF");
  EXPECT_EQ(Text(10, 6, 2), "\xB3\xB3");
  EXPECT_EQ(Text(10, 7, 2), "\xC0\xD9");
}

TEST_F(ScreenTest, FillBoxClearsTheInside) {
  tui::FastWrite(12, 7, 7, "zzz");
  tui::FillBox(10, 5, 20, 9, 14, 4, 2);
  EXPECT_EQ(Char(12, 7), ' ');
  EXPECT_EQ(Attr(12, 7), tui::MakeAttr(14, 4));
}

struct LineCase {
  uint8_t style, horizontal, vertical;
};

TEST_F(ScreenTest, LineStyles) {
  // Styles 3 and 4 mix single and double lines by direction; 10 and 219 stand for the character
  // itself.
  const LineCase cases[] = {{0, ' ', ' '}, {1, 196, 179}, {6, 196, 179}, {8, 196, 179},
                            {2, 205, 186}, {7, 205, 186}, {9, 205, 186}, {3, 196, 186},
                            {4, 205, 179}, {5, 5, 176},   {10, 10, 10},  {219, 219, 219}};
  for (const LineCase& c : cases) {
    tui::HorizLine(10, 5, 3, 7, 0, c.style);  // from the smaller column, 6 cells
    EXPECT_EQ(Text(10, 3, 6), std::string(6, static_cast<char>(c.horizontal))) << int{c.style};
    // The ends are reversed here too: rows 10 to 12 must be drawn although 12 comes first.
    tui::VertLine(40, 12, 10, 7, 0, c.style);
    for (int row = 10; row <= 12; ++row) EXPECT_EQ(Char(40, row), c.vertical) << int{c.style};
  }
}

TEST_F(ScreenTest, CentredText) {
  // The start is 40 less half the length, rounded down, so 10 and 11 characters both begin at
  // column 35.
  tui::WriteCentered(12, 7, 0, "0123456789");
  EXPECT_EQ(Char(35, 12), '0');
  tui::WriteCentered(13, 7, 0, "0123456789A");
  EXPECT_EQ(Char(35, 13), '0');
  // Columns 10 to 29 are 20 wide: (20 - 5) / 2 gives 7 blanks, so the text starts at 17. The 25
  // characters below do not fit and start at the left edge, never before it.
  tui::WriteCenteredIn(10, 29, 14, 7, 0, "ABCDE");
  EXPECT_EQ(Char(17, 14), 'A');
  tui::WriteCenteredIn(10, 29, 15, 7, 0, std::string(25, 'Q'));
  EXPECT_EQ(Char(10, 15), 'Q');
  EXPECT_EQ(Char(9, 15), ' ');
  tui::WriteCentered(16, 7, 0, std::string(80, 'W'));  // too long to centre: from column 1
  EXPECT_EQ(Char(1, 16), 'W');
  EXPECT_EQ(Char(80, 16), 'W');
}

TEST_F(ScreenTest, BeepsAreLogged) {
  tui::Beep(2, 2000, 50);
  tui::Beep(1, 500, 100);
  auto beeps = harness::Beeps();
  // The first argument is a repeat count, logged as separate beeps: 2 + 1 = 3. ASSERT stops the
  // test before a short list is indexed.
  ASSERT_EQ(beeps.size(), 3u);
  EXPECT_EQ(beeps[0].freq, 2000);
  EXPECT_EQ(beeps[1].ms, 50);
  EXPECT_EQ(beeps[2].freq, 500);
}

}  // namespace
