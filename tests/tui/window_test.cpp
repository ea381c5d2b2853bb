/*
 * Checks the window stack, screen slots, virtual screens, cursor, scrolling and desk fill on a
 * headless screen. Every test starts from a busy pattern, acts through the tui calls, and then
 * reads cells through the harness or compares whole snapshots. The window stack, slots and video
 * settings are shared state that outlives a single call, so tests close, free or reset what they
 * change where it matters.
 */
#include "tui/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/machine.h"
#include "tests/harness/harness.h"
#include "tui/screen.h"

namespace {

using harness::Attr;
using harness::Char;

// Copies the cells, so later writes to the screen leave a snapshot as it was. Its length follows
// the current row count, so snapshots taken at 25 and 50 rows never compare equal.
std::vector<host::Cell> Snapshot() {
  const host::MachineSegment& m = host::Machine();
  return {m.text, m.text + m.rows * host::kScreenCols};
}

// A screen where every cell differs, so that a cell put back wrong shows.
void DrawBusyScreen() {
  // The largest attribute is 25 * 7 + 80 = 255, which just fits a byte, and the characters run
  // from '!' to 'z'. Two cells may share a character or an attribute, but no two share both.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      tui::FastWrite(col, row, static_cast<uint8_t>(row * 7 + col),
                     std::string(1, static_cast<char>('!' + (row + col) % 90)));
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartHeadless();
    DrawBusyScreen();
  }
};

TEST_F(WindowTest, ShadowedWindowAndItsRestore) {
  auto before = Snapshot();
  // The cursor is placed and shown before opening, then moved and hidden inside the window, so the
  // checks after closing prove that both place and visibility come back.
  tui::PlaceCursor(5, 6);
  tui::CursorOn();
  tui::OpenWindow(11, 11, 68, 13, 15, 4, 7);
  EXPECT_EQ(Char(11, 11), 201);
  EXPECT_EQ(Char(68, 13), 188);
  EXPECT_EQ(Attr(11, 11), tui::MakeAttr(15, 4));
  EXPECT_EQ(Attr(40, 12), tui::MakeAttr(15, 4));
  // The shadow lies one row down and two columns to the right: columns 69 and 70 beside the
  // window, and row 14 from column 13 beneath it. Only the attribute changes there.
  for (int row = 12; row <= 14; ++row) {
    EXPECT_EQ(Attr(69, row), 8) << row;
    EXPECT_EQ(Attr(70, row), 8) << row;
    EXPECT_EQ(Char(69, row), before[(row - 1) * 80 + 68].ch);  // characters kept
    EXPECT_NE(Attr(71, row), 8);
  }
  for (int col = 13; col <= 69; ++col) EXPECT_EQ(Attr(col, 14), 8) << col;
  EXPECT_NE(Attr(12, 14), 8);
  EXPECT_NE(Attr(10, 12), 8);
  tui::PlaceCursor(30, 12);
  tui::CursorOff();
  tui::CloseWindow();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(harness::CursorCol(), 5);
  EXPECT_EQ(harness::CursorRow(), 6);
  EXPECT_FALSE(harness::CursorHidden());
}

TEST_F(WindowTest, UnshadowedWindowSavesOnlyItself) {
  auto before = Snapshot();
  tui::OpenWindow(10, 5, 20, 8, 7, 0, 2);
  EXPECT_EQ(Attr(21, 6), before[5 * 80 + 20].attr);  // no shadow
  tui::FastWrite(21, 6, 0x4F, "X");                  // outside the window: stays
  tui::CloseWindow();
  EXPECT_EQ(Char(21, 6), 'X');
  // The expected picture takes over this one cell, index 5 * 80 + 20 for column 21 of row 6.
  // Closing would have wiped the X if more than the window's own rectangle had been saved.
  before[5 * 80 + 20] = {'X', 0x4F};
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(WindowTest, ShadowAtTheScreenEdgeStaysOnScreen) {
  auto before = Snapshot();
  // In the cell array, column 81 of a row is column 1 of the next, so a shadow not cut at the
  // right edge would appear at the left.
  tui::OpenWindow(60, 20, 80, 25, 15, 1, 6);
  EXPECT_EQ(Attr(1, 21), before[20 * 80].attr);  // no wrap into the next row
  tui::CloseWindow();
  EXPECT_EQ(Snapshot(), before);
  tui::OpenWindow(1, 3, 30, 6, 15, 1, 6);  // left column 1: no shadow
  EXPECT_EQ(Attr(31, 4), before[3 * 80 + 30].attr);
  tui::CloseWindow();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(WindowTest, EleventhWindowIsDrawnButNotPushed) {
  auto before = Snapshot();
  // Ten windows fill the stack, each shifted by one cell so that they overlap. They reach at most
  // column 39 and row 19, clear of the eleventh, so closing them cannot disturb its cells.
  for (int i = 0; i < 10; ++i) tui::OpenWindow(2 + i, 2 + i, 30 + i, 10 + i, 15, 1, 7);
  EXPECT_EQ(tui::windows.windowDepth, 10);
  tui::OpenWindow(50, 21, 70, 23, 15, 2, 7);
  EXPECT_EQ(tui::windows.windowDepth, 10);
  EXPECT_EQ(Char(50, 21), 201);
  for (int i = 0; i < 10; ++i) tui::CloseWindow();
  EXPECT_EQ(tui::windows.windowDepth, 0);
  auto after = Snapshot();
  // Only a corner is compared, because the eleventh window still covers part of the screen.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(Char(50, 21), 201);  // the unpushed window's cells stay
  tui::CloseWindow();            // nothing open: nothing changes
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(WindowTest, SlotsKeepTheirRowCount) {
  ASSERT_TRUE(tui::SetTextRows(50));
  tui::windows.screenRows = 50;
  // Row 50 exists only on a fifty-row screen, so finding this text again shows that slot 3 kept
  // all its rows while the screen was at 25.
  tui::FastWrite(1, 50, 0x1E, "bottom of fifty");
  tui::SaveScreen(3);
  tui::Set25Lines();
  EXPECT_EQ(host::Machine().rows, 25);
  tui::RestoreStartLines();
  tui::RestoreScreen(3);
  EXPECT_EQ(harness::Text(1, 50, 15), "bottom of fifty");
  tui::SaveScreen(11);  // ignored
  EXPECT_FALSE(tui::SlotInUse(11));
  tui::FreeScreen(3);
  EXPECT_FALSE(tui::SlotInUse(3));
  tui::RestoreScreen(3);  // empty: nothing
}

TEST_F(WindowTest, VirtualScreenTakesTheWritesAndNoWindows) {
  auto before = Snapshot();
  tui::CreateVirtual(2, 25);
  tui::SelectVirtual(2);
  tui::FastWrite(1, 1, 7, "hidden");
  tui::PlaceCursor(10, 10);
  tui::OpenWindow(5, 5, 20, 10, 15, 1, 7);  // ignored while virtual
  EXPECT_EQ(tui::windows.windowDepth, 0);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(tui::GetCursor().col, 10);
  tui::SelectRealScreen();
  // Selecting the real screen alone does not show the virtual one; restoring slot 2 copies its
  // text, colours and cursor across.
  tui::RestoreScreen(2);
  EXPECT_EQ(harness::Text(1, 1, 6), "hidden");
  EXPECT_EQ(Attr(10, 3), tui::MakeAttr(14, 0));  // a cleared virtual screen
  EXPECT_EQ(harness::CursorCol(), 10);
  tui::SelectVirtual(2);
  // Freeing the virtual screen in use also deselects it, so no later write goes to a freed slot.
  tui::FreeScreen(2);
  EXPECT_EQ(tui::windows.activeVirtual, 0);
}

TEST_F(WindowTest, CursorShapes) {
  tui::SetCursorShape(0, 0);
  EXPECT_TRUE(harness::CursorHidden());
  tui::CursorOn();
  EXPECT_FALSE(harness::CursorHidden());
  EXPECT_EQ(tui::GetCursor().top, 6);
  EXPECT_EQ(tui::GetCursor().bottom, 7);
  // CursorOn picks its scan lines by this flag: 6 to 7 in colour, 12 to 13 otherwise. The flag is
  // global, so it is set back at the end for the tests that follow.
  tui::video.isColour = false;
  tui::CursorOn();
  EXPECT_EQ(tui::GetCursor().top, 12);
  EXPECT_EQ(tui::GetCursor().bottom, 13);
  tui::video.isColour = true;
}

TEST_F(WindowTest, ScrollUpLeavesABlankBottomRowInTheOldColours) {
  tui::FastWrite(10, 5, 0x17, "first");
  tui::FastWrite(10, 6, 0x27, "second");
  tui::FastWrite(10, 7, 0x37, "third");
  // The first argument is the direction: 0 up, 1 down, 2 left, 3 right. A value such as 4 changes
  // nothing. The rectangle is six columns wide, just enough for "second".
  tui::ScrollRect(0, 10, 5, 15, 7);
  EXPECT_EQ(harness::Text(10, 5, 6), "second");
  EXPECT_EQ(harness::Text(10, 6, 5), "third");
  EXPECT_EQ(harness::Text(10, 7, 6), "      ");
  EXPECT_EQ(Attr(10, 7), 0x37);
  tui::ScrollRect(1, 10, 5, 15, 7);
  EXPECT_EQ(harness::Text(10, 5, 6), "      ");
  EXPECT_EQ(harness::Text(10, 6, 6), "second");
  tui::ScrollRect(2, 10, 6, 15, 6);
  EXPECT_EQ(harness::Text(10, 6, 6), "econd ");
  tui::ScrollRect(3, 10, 6, 15, 6);
  // The "s" pushed out by the left scroll is lost, so scrolling right brings in a blank instead.
  EXPECT_EQ(harness::Text(10, 6, 6), " econd");
  auto before = Snapshot();
  tui::ScrollRect(4, 10, 6, 15, 6);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(WindowTest, CopyRectAndDesk) {
  tui::FastWrite(1, 2, 0x1F, "AB");
  tui::FastWrite(1, 3, 0x1F, "CD");
  tui::CopyRect(1, 2, 2, 3, 50, 10);
  EXPECT_EQ(harness::Text(50, 10, 2), "AB");
  EXPECT_EQ(harness::Text(50, 11, 2), "CD");
  tui::windows.deskFore = 1, tui::windows.deskBack = 7, tui::windows.deskChar = 176;
  // The fill stops at row 24, so row 25 must keep its old characters.
  tui::FillDesk(1, 2, 80, 24);
  EXPECT_EQ(Char(40, 12), 176);
  EXPECT_EQ(Attr(80, 24), tui::MakeAttr(1, 7));
  EXPECT_NE(Char(1, 25), 176);
}

}  // namespace
