/*
 * Checks the string helpers by value, mostly with tables of cases looped over in one test, so no
 * screen is started. Positions count from 1, and 0 means that nothing was found. Several cases pin
 * down the limit on text length, where a longer result is cut rather than refused.
 */
#include "tui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tui;

TEST(TextTest, Align) {
  // Text that is too long loses its right end in both directions: AlignRight also turns "ABCDEF"
  // at width 4 into "ABCD". A width of zero or less gives an empty string.
  struct Case {
    bool left;
    const char* s;
    int width;
    char ch;
    const char* result;
  } cases[] = {
      {true, "ABC", 5, '*', "ABC**"},  {true, "ABCDEF", 4, ' ', "ABCD"},
      {true, "ABC", 0, ' ', ""},       {true, "", 3, '-', "---"},
      {false, "ABC", 5, ' ', "  ABC"}, {false, "ABCDEF", 4, ' ', "ABCD"},
      {false, "ABC", 3, '0', "ABC"},   {false, "7", 2, '0', "07"},
      {false, "X", -1, ' ', ""},
  };
  for (const Case& c : cases) {
    std::string got = c.left ? AlignLeft(c.s, c.width, c.ch) : AlignRight(c.s, c.width, c.ch);
    EXPECT_EQ(got, c.result) << c.s << " " << c.width;
  }
  EXPECT_EQ(AlignLeft("A", 200, '.').size(), kMaxText);
}

TEST(TextTest, UpperAndLastPos) {
  EXPECT_EQ(UpperStr("c:\\games\\golf.exe 1a"), "C:\\GAMES\\GOLF.EXE 1A");
  EXPECT_EQ(UpperStr(std::string(100, 'a')), std::string(80, 'A'));
  // The doubled backslashes are single characters, so the last one is the 7th.
  EXPECT_EQ(LastPos('\\', "C:\\DOS\\BIN"), 7);
  EXPECT_EQ(LastPos('.', "README"), 0);
  EXPECT_EQ(LastPos('x', ""), 0);
}

TEST(TextTest, WordPos) {
  // Counting begins at start, and a start inside a word makes its remainder word 1: from 2 in "ONE
  // TWO", word 1 is at 2 and word 2 at 5. A tab does not separate words, so "A\tB" is one.
  struct Case {
    int start, n;
    const char* s;
    int pos;
  } cases[] = {
      {1, 2, "  ONE TWO", 7}, {1, 1, "  ONE TWO", 3}, {1, 3, "ONE TWO", 0}, {1, 1, "", 0},
      {1, 0, "ONE", 0},       {9, 1, "ONE TWO", 0},   {6, 1, "ONE TWO", 6}, {5, 1, "ONE TWO", 5},
      {2, 1, "ONE TWO", 2},   {2, 2, "ONE TWO", 5},   {1, 2, "A\tB C", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(WordPos(c.start, c.n, c.s), c.pos) << c.s << " " << c.n;
}

TEST(TextTest, ExtractWords) {
  // The result is one slice of the text, so the blanks between its words stay as they were. A
  // count past the last word stops at that word's end and drops the blanks after it.
  struct Case {
    int first, count;
    const char* s;
    const char* words;
  } cases[] = {
      {2, 1, "RUNZIP GOLF GOLF.EXE", "GOLF"},
      {2, 2, "A B  C D", "B  C"},
      {3, 5, "RUNZIP GOLF GOLF.EXE -fast  ", "GOLF.EXE -fast"},
      {1, 1, "  WIN PAINT", "WIN"},
      {4, 1, "A B C", ""},
      {1, 0, "A B C", ""},
      {1, 1, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractWords(c.first, c.count, c.s), c.words) << c.s;
}

TEST(TextTest, Numbers) {
  EXPECT_EQ(IntStr(-32768), "-32768");
  EXPECT_EQ(IntStr(0), "0");
  EXPECT_EQ(LongStr(2147483647), "2147483647");
  // Written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(LongStr(-2147483647 - 1), "-2147483648");
  // Commas appear only while the result fits 11 characters: "123,456,789" just fits, but
  // 1234567890 would need 13. The sign counts too, so -123456789 would need 12 and stays plain.
  struct Case {
    int32_t l;
    const char* text;
  } cases[] = {
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {12345678, "12,345,678"},
      {123456789, "123,456,789"},
      {1234567890, "1234567890"},
      {0, "0"},
      {-123, "-123"},
      {-1234, "-1,234"},
      {-123456, "-123,456"},
      {-12345678, "-12,345,678"},
      {-123456789, "-123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(LongStrCommas(c.l), c.text) << c.l;
}

TEST(TextTest, StripChar) {
  // The mode works in either case: B strips both ends, L and R one end, A every occurrence. An
  // unknown mode such as 'Q' returns the text unchanged.
  struct Case {
    char mode, ch;
    const char* s;
    const char* result;
  } cases[] = {
      {'B', ' ', "  X  ", "X"},
      {'b', ' ', "  X  ", "X"},
      {'L', ' ', "  X  ", "X  "},
      {'R', ' ', "  X  ", "  X"},
      {'A', '\\', "C:\\A\\B", "C:AB"},
      {'Q', ' ', " X ", " X "},
      {'B', ' ', "    ", ""},
      {'a', 'x', "xxx", ""},
      {'R', '\\', "C:\\DOS\\", "C:\\DOS"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripChar(c.mode, c.ch, c.s), c.result) << c.mode << c.s;
}

TEST(TextTest, OverlayStr) {
  // The new text replaces characters instead of pushing them along. A position past the end is
  // reached with blanks: "ABC" at 6 gets two, in columns 4 and 5.
  struct Case {
    int pos;
    const char* sub;
    const char* s;
    const char* result;
  } cases[] = {
      {1, "[B]", "[A] GAMES", "[B] GAMES"},
      {6, "XY", "ABC", "ABC  XY"},
      {4, "XY", "ABC", "ABCXY"},
      {2, "XY", "ABCD", "AXYD"},
      {1, "", "ABC", "ABC"},
      {1, "AB", "", "AB"},
  };
  for (const Case& c : cases) EXPECT_EQ(OverlayStr(c.pos, c.sub, c.s), c.result) << c.s;
  // Three characters from column 79 would end at 81, so the result is cut to the limit.
  EXPECT_EQ(OverlayStr(79, "XYZ", "A").size(), kMaxText);
}

}  // namespace
