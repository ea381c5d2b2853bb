/*
 * Lays out popup menus, runs them on scripted keys and clicks, and checks both the choice and the
 * screen left behind. LayoutPopupMenu turns a setup into positions, which PopupLineCol and
 * PopupLineRow give for single lines, counted from 1. Most tests go through Choose, which starts a
 * fresh screen and runs the menu until it ends or the script runs out. The second outcome is used
 * on purpose, to show that an input did not close the menu.
 */
#include "tui/popup_menu.h"

#include <gtest/gtest.h>

#include "tests/harness/harness.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace {

using harness::Script;

tui::PopupMenuSetup UtilitySetup() {
  tui::PopupMenuSetup s;
  s.title2 = " Utility Menu ";
  s.lines = {" Change Background Color ",
             " Locate Unused ZIP Files ",
             " Convert Directory To ZIP ",
             " Change The Time ",
             " Change The Date ",
             " Calendar ",
             " Calculator ",
             " Computer Numbers ",
             " General Conversions ",
             " Scientific Conversions "};
  return s;
}

struct Choice {
  int selected;
  bool cancelled;
  bool ended;  // false: still waiting when the script ran out
};

// The menu changes c.selected by reference, so the highlight's last place is still known when
// ScriptEnded cuts the wait short. The screen also stays as it was drawn, ready to be checked.
Choice Choose(const tui::PopupMenuSetup& setup, const Script& script, int start = 1) {
  harness::StartHeadless(script);
  Choice c{start, false, true};
  try {
    tui::RunPopupMenu(setup, true, c.selected, c.cancelled);
  } catch (const harness::ScriptEnded&) {
    c.ended = false;
  }
  return c;
}

TEST(PopupMenu, UtilityMenuLayoutAndLook) {
  tui::PopupLayout l = LayoutPopupMenu(UtilitySetup(), 25);
  // The longest line is " Convert Directory To ZIP " with 26 characters. The window is 39 columns
  // wide, which leaves 20 free on its left and 21 on its right.
  EXPECT_EQ(l.maxLen, 26);
  EXPECT_EQ(l.left, 21);
  EXPECT_EQ(l.top, 5);
  EXPECT_EQ(l.right, 59);
  EXPECT_EQ(l.bottom, 19);
  EXPECT_EQ(l.header, 3);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(PopupLineCol(l, i), 28) << i;
    // The top row 5 plus the header of 3, so the ten lines fill rows 9 to 18 and the bottom edge
    // is row 19.
    EXPECT_EQ(PopupLineRow(l, i), 8 + i) << i;
  }

  Choice c = Choose(UtilitySetup(), Script(), 6);
  EXPECT_FALSE(c.ended);
  EXPECT_EQ(harness::Char(21, 5), 223);
  EXPECT_EQ(harness::Attr(59, 5), tui::MakeAttr(12, 7));
  EXPECT_EQ(harness::Char(22, 7), 196);
  EXPECT_EQ(harness::Text(33, 7, 14), " Utility Menu ");
  EXPECT_EQ(harness::Attr(33, 7), tui::MakeAttr(15, 7));
  EXPECT_EQ(harness::Text(28, 9, 25), " Change Background Color ");
  EXPECT_EQ(harness::Attr(28, 9), tui::MakeAttr(0, 7));
  // The highlight is as wide as the line's own text.
  EXPECT_EQ(harness::Text(28, 14, 10), " Calendar ");
  // " Calendar " has 10 characters from column 28, so 37 is its last highlighted cell and 38
  // already has the normal colours.
  EXPECT_EQ(harness::Attr(37, 14), tui::MakeAttr(15, 4));
  EXPECT_EQ(harness::Attr(38, 14), tui::MakeAttr(0, 7));
  EXPECT_TRUE(harness::CursorHidden());
  EXPECT_EQ(tui::input.mouseStepCols, 2);
}

// Esc still reports the line that was highlighted at the time, 2 after one Down, so a caller has
// to look at cancelled first. A right click cancels without moving the highlight to the pointer.
TEST(PopupMenu, KeysWrapAndEnd) {
  struct {
    const char* what;
    Script script;
    int start, selected;
    bool cancelled;
  } const cases[] = {
      {"Up on the first goes to the last", Script().Key(tui::kKeyUp).Key(tui::kKeyEnter), 1, 10,
       false},
      {"Down on the last goes to the first", Script().Key(tui::kKeyDown).Key(tui::kKeyEnter), 10, 1,
       false},
      {"Down twice", Script().Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyEnter), 3, 5,
       false},
      {"Esc", Script().Key(tui::kKeyDown).Key(tui::kKeyEsc), 1, 2, true},
      {"a right click is Esc", Script().Click(40, 12, 2), 4, 4, true},
      {"other keys do nothing", Script().Keys("x").Key(tui::kKeyLeft).Key(tui::kKeyEnter), 7, 7,
       false},
  };
  for (const auto& c : cases) {
    Choice got = Choose(UtilitySetup(), c.script, c.start);
    EXPECT_TRUE(got.ended) << c.what;
    EXPECT_EQ(got.selected, c.selected) << c.what;
    EXPECT_EQ(got.cancelled, c.cancelled) << c.what;
  }
}

TEST(PopupMenu, ClicksHitTheLinesOnly) {
  struct {
    const char* what;
    Script script;
    int selected;
    bool ended;
  } const cases[] = {
      {"a click on the highlighted line chooses it", Script().Click(30, 9), 1, true},
      {"a click on another line only moves the highlight", Script().Click(30, 14), 6, false},
      {"then a second click chooses it", Script().Click(30, 14).Click(53, 14), 6, true},
      {"column 20 is outside the window", Script().Click(20, 14), 1, false},
      {"column 60 is the shadow", Script().Click(60, 14), 1, false},
      {"the margin is not a line", Script().Click(24, 14), 1, false},
      {"past the line's cell", Script().Click(54, 14), 1, false},
      {"the title row", Script().Click(30, 7), 1, false},
      {"the row under the last line", Script().Click(30, 19), 1, false},
  };
  for (const auto& c : cases) {
    Choice got = Choose(UtilitySetup(), c.script);
    EXPECT_EQ(got.ended, c.ended) << c.what;
    EXPECT_EQ(got.selected, c.selected) << c.what;
    EXPECT_FALSE(got.cancelled) << c.what;
  }
}

// A click maps through the window where it stands, not through the utility
// menu's fixed place.
TEST(PopupMenu, ClicksInAWindowElsewhere) {
  tui::PopupMenuSetup s;
  s.title1 = " FILE SYSTEM ";
  s.lines = {" Copy ", " Move ", " Delete ", " Rename "};
  s.left = 4;
  s.top = 3;
  s.style = 1;
  s.margin = 1;
  tui::PopupLayout l = LayoutPopupMenu(s, 25);
  // With only one title the header is a row shorter than the utility menu's.
  EXPECT_EQ(l.header, 2);
  int row3 = PopupLineRow(l, 3), col = PopupLineCol(l, 3);
  EXPECT_EQ(row3, 3 + 2 + 3);
  EXPECT_EQ(col, 4 + 1 + 1 + 1);
  Choice got = Choose(s, Script().Click(col, row3));
  EXPECT_FALSE(got.ended);
  EXPECT_EQ(harness::Text(col, row3, 8), " Delete ");
  EXPECT_EQ(harness::Attr(col, row3), tui::MakeAttr(15, 4));
  // The longest lines here have 8 characters, so col + 7 is the last column that still hits.
  // Choose starts over, so the first click has to move the highlight again.
  got = Choose(s, Script().Click(col, row3).Click(col + 7, row3));
  EXPECT_TRUE(got.ended);
  EXPECT_EQ(got.selected, 3);
}

TEST(PopupMenu, TwoColumnsAndDisabledLines) {
  // Column 1 holds One, a separator, another separator and Seven; column 2
  // Two, Four and Six.
  tui::PopupMenuSetup s;
  // Lines are numbered across the columns: odd ones are in column 1, even ones in column 2.
  s.lines = {" One ", " Two ", "-----", " Four ", "-----", " Six ", " Seven "};
  // Shorter than the list of lines; those past its end, 6 and 7, can be chosen.
  s.disabled = {false, false, true, false, true};
  s.columns = 2;
  tui::PopupLayout l = LayoutPopupMenu(s, 25);
  EXPECT_EQ(l.maxLen, 7);
  // Up and Down follow the columns, not the numbers: Down from 1 passes 3 and 5 and stops at 7. A
  // start on a disabled line goes by number instead, so 3 leads to 4.
  const struct {
    const char* what;
    Script script;
    int start, selected;
  } cases[] = {
      {"Down steps over both separators", Script().Key(tui::kKeyDown).Key(tui::kKeyEnter), 1, 7},
      {"Up steps over both separators", Script().Key(tui::kKeyUp).Key(tui::kKeyEnter), 7, 1},
      {"Down from the last of column 1 goes to the top of column 2",
       Script().Key(tui::kKeyDown).Key(tui::kKeyEnter), 7, 2},
      {"Up from the top of column 2 goes to its last",
       Script().Key(tui::kKeyUp).Key(tui::kKeyEnter), 2, 6},
      {"a start on a separator moves on", Script().Key(tui::kKeyEnter), 3, 4},
  };
  for (const auto& c : cases) {
    Choice got = Choose(s, c.script, c.start);
    EXPECT_TRUE(got.ended) << c.what;
    EXPECT_EQ(got.selected, c.selected) << c.what;
  }
  // A click on a separator does nothing; nor does one on the gap between
  // the columns.
  Choice got = Choose(s, Script()
                             .Click(PopupLineCol(l, 3) + 1, PopupLineRow(l, 3))
                             .Click(PopupLineCol(l, 2) - 1, PopupLineRow(l, 2)));
  EXPECT_FALSE(got.ended);
  EXPECT_EQ(got.selected, 1);
  EXPECT_EQ(harness::Attr(PopupLineCol(l, 1), PopupLineRow(l, 1)), tui::MakeAttr(15, 4));
}

TEST(PopupMenu, EscNotAllowed) {
  tui::PopupMenuSetup s = UtilitySetup();
  s.escAllowed = false;
  // Neither Esc nor a right click ends the menu here, so the script runs out first.
  Choice got = Choose(s, Script().Key(tui::kKeyEsc).Click(1, 1, 2));
  EXPECT_FALSE(got.ended);
}

TEST(PopupMenu, MoreLinesThanFitShowOnlyThoseThatFit) {
  tui::PopupMenuSetup s;
  s.title1 = "One";
  s.title2 = "Two";
  s.style = 7;
  for (int i = 0; i < 15; ++i) s.lines.push_back(" Line " + std::to_string(i + 1) + " ");
  harness::StartHeadless();
  // Shared by all windows, so it is put back to 25 at the end for the tests that follow.
  tui::windows.screenRows = 16;
  tui::PopupLayout l = LayoutPopupMenu(s, 16);
  // 9 of the 15 lines are kept; the window then ends on row 15 of 16.
  EXPECT_EQ(l.lineCount, 16 - 3 - 3 - 1);
  EXPECT_EQ(l.top, 1);
  EXPECT_EQ(l.bottom, 15);
  EXPECT_LE(PopupLineRow(l, l.lineCount), l.bottom - 1);
  tui::windows.screenRows = 25;
}

TEST(PopupMenu, TheWindowGivesBackWhatItCovered) {
  harness::StartHeadless(Script().Key(tui::kKeyEsc));
  tui::FillPattern(1, 1, 80, 25, 7, 1, 176);
  tui::PlaceCursor(3, 3);
  tui::CursorOn();
  int selected = 2;
  bool cancelled = false;
  // Called directly, as Choose would start a new screen and lose the pattern and the visible
  // cursor that have to come back.
  tui::RunPopupMenu(UtilitySetup(), true, selected, cancelled);
  EXPECT_TRUE(cancelled);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(harness::Row(row), std::string(80, '\xB0')) << row;
  }
  EXPECT_FALSE(harness::CursorHidden());
}

}  // namespace
