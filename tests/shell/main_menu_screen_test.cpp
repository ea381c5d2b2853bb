// The main menu drawn cell for cell, and its keys and clicks.
#include <gtest/gtest.h>

#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tests/harness/harness.h"
#include "tui/tui.h"

namespace menu {
namespace {

// Text attributes with the background in the high hex digit and the foreground in the low one:
// 0x74 is red (4) on grey (7).
constexpr uint8_t kDesk = 0x67, kGrey = 0x70, kRedOnGrey = 0x74, kBoxBlack = 0x0F,
                  kCyanOnBlack = 0x0B, kLetter = 0x6B, kName = 0x0E, kHighlight = 0x4F,
                  kEntryBox = 0x1B, kTitle = 0x1E, kWhiteOnBlue = 0x1F;

// The expected screen, put together from the layout's coordinates.
struct Canvas {
  // Rows and columns are numbered from 1 as on the screen, hence the extra one of each. Row 0 and
  // column 0 stay uninitialised, so nothing may compare them.
  uint8_t ch[26][81];
  uint8_t attr[26][81];
  Canvas() {
    // Character 176 covers the whole desk first, so a cell that no later call draws over is still
    // expected to hold the background.
    for (int row = 1; row <= 25; ++row) Fill(1, row, 80, row, 176, kDesk);
  }
  // There is no clipping: the text has to end by column 80, or it writes outside its row.
  void Put(int col, int row, const std::string& text, uint8_t a) {
    for (size_t i = 0; i < text.size(); ++i) {
      ch[row][col + i] = static_cast<uint8_t>(text[i]);
      attr[row][col + i] = a;
    }
  }
  void Fill(int x1, int y1, int x2, int y2, uint8_t c, uint8_t a) {
    for (int row = y1; row <= y2; ++row)
      for (int col = x1; col <= x2; ++col) {
        ch[row][col] = c;
        attr[row][col] = a;
      }
  }
  // Changes colours and leaves the characters alone, so it can follow a Put over the same cells.
  void Paint(int x1, int x2, int row, uint8_t a) {
    for (int col = x1; col <= x2; ++col) attr[row][col] = a;
  }
  // A double frame with a cleared inside.
  void Box(int x1, int y1, int x2, int y2, uint8_t a) {
    // The order matters: the cleared area gives the corners their colour, the edges stop one cell
    // short of them, and the last line sets just their characters.
    Fill(x1, y1, x2, y2, ' ', a);
    Fill(x1 + 1, y1, x2 - 1, y1, 205, a);
    Fill(x1 + 1, y2, x2 - 1, y2, 205, a);
    Fill(x1, y1 + 1, x1, y2 - 1, 186, a);
    Fill(x2, y1 + 1, x2, y2 - 1, 186, a);
    ch[y1][x1] = 201, ch[y1][x2] = 187, ch[y2][x1] = 200, ch[y2][x2] = 188;
  }
  void Centre(int row, const std::string& text, uint8_t a) {
    // The half is rounded down: ten characters start at column 35 and end at 44, and 27 characters
    // start at 27 and end at 53.
    Put(40 - static_cast<int>(text.size()) / 2, row, text, a);
  }
};

// The first differing cell ends this function with a dump of the screen. ASSERT_EQ returns from
// here alone, so the calling test still runs its next line.
void ExpectRows(const Canvas& expected, int firstRow, int lastRow, int firstCol = 1) {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= 80; ++col) {
      ASSERT_EQ(harness::Char(col, row), expected.ch[row][col])
          << "char at " << col << "," << row << "\n"
          << harness::Dump();
      ASSERT_EQ(harness::Attr(col, row), expected.attr[row][col])
          << "attr at " << col << "," << row << "\n"
          << harness::Dump();
    }
  }
}

void DrawExpectedFrame(Canvas& c, int currentGroup, const char* currentName) {
  c.Fill(1, 1, 80, 1, ' ', 0x77);
  c.Put(30, 1, kProgramTitle, kGrey);
  c.Paint(30, 42, 1, kRedOnGrey);
  c.Box(2, 2, 79, 6, kBoxBlack);
  for (int col : {21, 40, 59}) {
    c.Fill(col, 3, col, 5, 186, kBoxBlack);
    c.ch[2][col] = 203;
    c.ch[6][col] = 202;
  }
  c.Centre(2, "  GROUPS  ", kCyanOnBlack);
  for (int g = 1; g <= 12; ++g) {
    // Groups run across in fours, 19 columns apart: G, the seventh, lands at column 41, row 4.
    int col = 3 + 19 * ((g - 1) % 4), row = 3 + (g - 1) / 4;
    c.Put(col, row, std::string(1, static_cast<char>('A' + g - 1)), kLetter);
    std::string name = g == currentGroup ? currentName : std::string(" GROUP ") + char('A' + g - 1);
    c.Put(col + 1, row, name, kName);
    if (g == currentGroup) {
      // The bar is 17 cells wide whatever the name, for group 3 columns 42 to 58, right up to the
      // divider at 59. A name longer than 17 would make the unsigned subtraction wrap round.
      c.Put(col + 1, row, name + std::string(17 - name.size(), ' '), kHighlight);
    }
  }
  c.Fill(1, 25, 80, 25, ' ', kGrey);
  c.Put(1, 25, "F1 Help   Add  Remove  Move  Edit  View   Directory   Output   Utility", kGrey);
  for (int col : {1, 2, 11, 16, 24, 30, 36, 43, 55, 64, 74, 75}) c.attr[25][col] = kRedOnGrey;
  c.Put(74, 25, "F3 Exit", kGrey);
  // Set again because "F3 Exit" has just painted columns 74 to 80 grey.
  c.attr[25][74] = c.attr[25][75] = kRedOnGrey;
}

class MainMenuScreen : public ::testing::Test {
 protected:
  void Start(const harness::Script& script) {
    harness::StartHeadless(script);
    // The shell state is global and outlives a test, so each part is put back to its defaults
    // before a menu is drawn.
    shell = ShellState{};
    shell.startDir = "C:\\TAMBRIL";
    shellParts = ShellParts{};
    menuGroup = MenuGroup{};
    for (int g = 1; g <= kGroups; ++g) {
      menuGroup.groupNames[g - 1] = std::string(" GROUP ") + GroupLetter(g);
    }
  }

  // Puts the entries straight into memory as group 3, so no menu file is read and the display
  // titles have to be made here.
  void Fill(int count) {
    menuGroup.groupNames[2] = " Games";
    shell.groupNo = 3;
    menuGroup.entryCount = count;
    for (int k = 1; k <= count; ++k) {
      MenuEntry& e = menuGroup.entries[k - 1];
      e.title = Title(k);
      e.displayTitle = DisplayTitle(e.title);
      e.directory = " C:\\";
      e.command = " GAME";
      e.description = " Plays game " + std::to_string(k);
    }
    // The empty flag is stored apart from the count, and the two have to agree.
    shell.groupEmpty = count == 0;
  }

  static std::string Title(int k) {
    return "Game " + std::string(k < 10 ? "0" : "") + std::to_string(k);
  }

  // Draws the frame and the groups, then runs the menu until the script ends
  // or a key leaves it; false when the script ended first.
  bool RunMenu() {
    DrawMainFrame();
    DrawGroupList();
    HighlightGroup(shell.groupNo, shell.groupNo);
    try {
      // With the empty script these tests use, the menu draws itself and then wants input.
      // ScriptEnded breaks that wait and leaves the finished screen to compare.
      GetMenuCommand();
    } catch (const harness::ScriptEnded&) {
      return false;
    }
    return true;
  }

  void DrawExpectedEntries(Canvas& c, int count, int top, int selected) {
    // Rows are rounded up: ten entries need three, so with top 13 the rule is at 17 and the box
    // ends at 19.
    int rows = (count + 3) / 4, bottom = top + rows + 1;
    c.Box(2, top, 79, bottom + 2, kEntryBox);
    c.Fill(3, bottom, 78, bottom, 205, kEntryBox);
    c.ch[bottom][2] = 204;
    c.ch[bottom][79] = 185;
    for (int col : {21, 40, 59}) {
      c.Fill(col, top + 1, col, bottom - 1, 186, kEntryBox);
      c.ch[top][col] = 203;
      c.ch[bottom][col] = 202;
    }
    c.Centre(top, "  Games  ", kWhiteOnBlue);
    for (int k = 1; k <= count; ++k) {
      // Entries fill across before down: with top 13 the sixth is at column 22, row 15.
      c.Put(3 + 19 * ((k - 1) % 4), top + 1 + (k - 1) / 4, DisplayTitle(Title(k)),
            k == selected ? kHighlight : kTitle);
    }
    c.Paint(3, 78, bottom + 1, kTitle);
    // The stored description begins with a blank that is not expected on the screen. Drawing it
    // after the Paint keeps its own white over the line's colour.
    c.Centre(bottom + 1, "Plays game " + std::to_string(selected), kWhiteOnBlue);
  }
};

TEST_F(MainMenuScreen, TenEntriesCellForCell) {
  Start(harness::Script());
  Fill(10);
  shell.entryNo = 1;
  EXPECT_FALSE(RunMenu());
  Canvas c;
  DrawExpectedFrame(c, 3, " Games");
  DrawExpectedEntries(c, 10, 13, 1);
  EXPECT_EQ(harness::Text(1, 1, 10), "12:00:00pm");
  EXPECT_EQ(harness::Text(30, 1, 11), "TAMBRIL 4.2");
  // Columns 1 to 29 are left out because the clock stands there, checked above by its text.
  ExpectRows(c, 1, 1, 30);
  ExpectRows(c, 2, 25);
}

TEST_F(MainMenuScreen, FiftySixEntriesFillRows8To21) {
  Start(harness::Script());
  Fill(56);
  shell.entryNo = 56;
  EXPECT_FALSE(RunMenu());
  Canvas c;
  DrawExpectedFrame(c, 3, " Games");
  // Fourteen rows put the box at 7 to 24, which exactly fills the space between the group box and
  // the key line.
  DrawExpectedEntries(c, 56, 7, 56);
  ExpectRows(c, 2, 25);
}

TEST_F(MainMenuScreen, EmptyGroupBox) {
  Start(harness::Script());
  Fill(0);
  EXPECT_FALSE(RunMenu());
  Canvas c;
  DrawExpectedFrame(c, 3, " Games");
  c.Box(10, 10, 71, 17, kWhiteOnBlue);
  c.Centre(10, " The Menu Group C Is Empty ", kHighlight);
  c.Centre(12, "Press Alt-A to ADD", kWhiteOnBlue);
  c.Put(13, 14, "You need to ADD a title discription, directory path, and", kTitle);
  c.Put(13, 15, "the name of the file to execute from the MENU.", kTitle);
  ExpectRows(c, 2, 25);
}

}  // namespace
}  // namespace menu
