// The video service: the one way the programs change the text mode.
#include "host/video.h"

#include <gtest/gtest.h>

#include "host/machine.h"
#include "tests/harness/harness.h"

namespace {

TEST(VideoService, ModeSetsClearOrKeepTheScreen) {
  struct {
    int rows;
    host::ModeCells cells;
    bool set;
    bool cleared;
  } cases[] = {
      {50, host::ModeCells::kClear, true, true}, {43, host::ModeCells::kKeep, true, false},
      {25, host::ModeCells::kClear, true, true}, {30, host::ModeCells::kClear, false, false},
      {0, host::ModeCells::kKeep, false, false},
  };
  for (const auto& c : cases) {
    harness::StartHeadless();
    host::MachineSegment& m = host::Machine();
    // At 80 cells a row, index 81 is the second cell of the second row; the marker there shows
    // whether the screen was cleared.
    m.text[81] = {'X', 0x1E};
    m.cursorCol = 10;
    m.cursorRow = 5;
    EXPECT_EQ(host::SetTextMode(c.rows, c.cells), c.set) << c.rows;
    // A refused height changes nothing checked here: 30 with kClear returns false, the screen
    // stays at 25 rows, and both the marker and cursor column 10 survive.
    EXPECT_EQ(m.rows, c.set ? c.rows : 25) << c.rows;
    host::Cell want = c.cleared ? host::Cell{' ', 0x07} : host::Cell{'X', 0x1E};
    EXPECT_EQ(m.text[81], want) << c.rows;
    EXPECT_EQ(m.cursorCol, c.cleared ? 0 : 10) << c.rows;
  }
}

}  // namespace
