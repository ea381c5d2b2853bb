/*
 * Compares the exact bytes ShortestMove returns with a table of moves. Each row names a set of
 * terminal motions, the spot the cursor starts from and the target column and row. Spots count
 * from 0 while the escape sequences count from 1, so row 4, column 41 is sent as 5;42. A start of
 * -1 means that coordinate is not known.
 */
#include "host/terminal/cursor_motion.h"

#include <gtest/gtest.h>

namespace {

using host::CursorSpot;
using host::Motions;

constexpr Motions kXterm{true, true, true, true, true, true, true, true, true};

// Only the motions the terminal has; line feed and reverse index only where
// the scrolling region can be set back to the whole screen.
TEST(CursorMotionTest, TheShortestFormTheTerminalHas) {
  // Without absolute column and row motions the move has to be a counted one, such as 43 rows up
  // from row 45 to row 2.
  Motions vt100 = kXterm;
  vt100.column = vt100.row = false;
  Motions noRegion = kXterm;
  noRegion.margins = false;
  // Every flag is false here, which leaves only the full row and column address.
  Motions addressOnly{};
  struct {
    const char* what;
    const Motions& m;
    CursorSpot from;
    int col, row;
    const char* bytes;
  } const cases[] = {
      {"already there", kXterm, {4, 2}, 4, 2, ""},
      {"not known", kXterm, {}, 0, 0, "\x1b[H"},
      {"not known, column 1", kXterm, {}, 0, 9, "\x1b[10H"},
      {"row not known", kXterm, {5, -1}, 41, 4, "\x1b[5;42H"},
      {"column not known: CR", kXterm, {-1, 3}, 0, 4, "\n\r"},
      {"column not known: CHA", kXterm, {-1, 3}, 41, 3, "\x1b[42G"},
      {"column not known, vt100", vt100, {-1, 3}, 41, 3, "\r\x1b[41C"},
      {"next row, same column", kXterm, {41, 4}, 41, 5, "\n"},
      {"two rows down, back two", kXterm, {49, 4}, 47, 6, "\n\n\b\b"},
      {"next row, far back", kXterm, {79, 4}, 41, 5, "\n\x1b[42G"},
      {"next row, far back, vt100", vt100, {79, 4}, 41, 5, "\n\x1b[38D"},
      {"forward", kXterm, {10, 4}, 11, 4, "\x1b[C"},
      {"up one", kXterm, {10, 4}, 10, 3, "\x1bM"},
      {"far up", kXterm, {10, 45}, 10, 2, "\x1b[3d"},
      {"far up, vt100", vt100, {10, 45}, 10, 2, "\x1b[43A"},
      {"no region: no line feed", noRegion, {41, 4}, 41, 5, "\x1b[B"},
      {"no region: no reverse index", noRegion, {10, 4}, 10, 3, "\x1b[A"},
      {"the address only", addressOnly, {41, 4}, 41, 5, "\x1b[6;42H"},
  };
  // From column 79, row 4 to column 41, row 5, a line feed gives the row; then xterm names column
  // 42, while the vt100 steps back 79 - 41 = 38.
  for (const auto& c : cases)
    EXPECT_EQ(host::ShortestMove(c.m, c.from, c.col, c.row), c.bytes) << c.what;
}

}  // namespace
