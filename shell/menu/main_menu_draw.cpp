/*
 * Paints the main screen from the state in shell and menuGroup: frame, group list, command bar,
 * and either the entry box or the notice for an empty group. Nothing here changes the selection.
 * DrawEntryBox uses groupNo as an index without a check, so it must lie within the groups, whereas
 * ShowDescription checks entryNo itself. Group and entry positions come from the shared layout
 * functions, not from numbers kept here.
 */
#include <algorithm>

#include "base/colours.h"
#include "base/text.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace menu {

FormBounds entryForm{9, 9, 72, 17};

namespace {

constexpr uint8_t kDoubleFrame = 2;
// Columns of the lines that split the group box, which spans columns 2 to 79, into four parts of
// 18, 18, 18 and 19 columns.
constexpr int kGroupDividers[] = {21, 40, 59};
constexpr const char* kMenuBar =
    "F1 Help   Add  Remove  Move  Edit  View   Directory   Output   Utility";
// Screen columns of the red key letters, counted in kMenuBar as written from column 1: F and 1,
// then the A of Add at 11, up to the U of Utility at 64. A change in the text moves these columns
// too.
constexpr int kBarKeyCols[] = {1, 2, 11, 16, 24, 30, 36, 43, 55, 64};

void PaintOne(int col, int row, uint8_t fg, uint8_t bg) {
  tui::PaintCells(col, row, tui::MakeAttr(fg, bg), 1);
}

}  // namespace

void DrawMainFrame() {
  tui::SetBorder(base::kLightGrey);
  // FillDesk takes no colours or character, so the desktop's look must be stored in tui::windows
  // before the call.
  tui::windows.deskFore = shell.deskFore;
  tui::windows.deskBack = shell.deskBack;
  tui::windows.deskChar = shell.deskChar;
  tui::FillDesk(1, 1, 80, 24);
  tui::ClearArea(1, 1, 80, 1, base::kLightGrey, base::kLightGrey);
  tui::ShowClock();
  tui::WriteAt(30, 1, base::kBlack, base::kLightGrey, kProgramTitle);
  // Recolours the first 13 characters of the title, columns 30 to 42, and so has to follow the
  // WriteAt that sets their colours.
  tui::PaintAttr(30, 1, 42, 1, base::kRed, base::kLightGrey);
  tui::ClearArea(1, 25, 80, 25, base::kBlack, base::kLightGrey);
}

void DrawGroupList() {
  tui::FillBox(2, 2, 79, 6, base::kWhite, base::kBlack, kDoubleFrame);
  for (int col : kGroupDividers) {
    tui::VertLine(col, 3, 5, base::kWhite, base::kBlack, kDoubleFrame);
    // 0xCB and 0xCA are the T pieces of code page 437 that join a double vertical line to the top
    // and bottom frame.
    tui::WriteAt(col, 2, base::kWhite, base::kBlack, "\xCB");
    tui::WriteAt(col, 6, base::kWhite, base::kBlack, "\xCA");
  }
  tui::WriteCentered(2, base::kLightCyan, base::kBlack, "  GROUPS  ");
  for (int g = 1; g <= kGroups; ++g) {
    int col = GroupLetterCol(g);
    tui::WriteAt(col, GroupRow(g), base::kLightCyan, base::kBrown, std::string(1, GroupLetter(g)));
    tui::WriteAt(col + 1, GroupRow(g), base::kYellow, base::kBlack, menuGroup.groupNames[g - 1]);
  }
}

// A number outside the groups skips its half, so 0 as prev only highlights and 0 as cur only takes
// the highlight away.
void HighlightGroup(int prev, int cur) {
  if (prev >= 1 && prev <= kGroups) {
    tui::PaintCells(GroupLetterCol(prev) + 1, GroupRow(prev),
                    tui::MakeAttr(base::kYellow, base::kBlack), kGroupNameWidth);
  }
  if (cur >= 1 && cur <= kGroups) {
    std::string name = menuGroup.groupNames[cur - 1];
    // Padding or cutting to the full width gives the red bar the same length for every name.
    name.resize(kGroupNameWidth, ' ');
    tui::WriteAt(GroupLetterCol(cur) + 1, GroupRow(cur), base::kWhite, base::kRed, name);
  }
}

void DrawMenuBar() {
  tui::ClearArea(1, 25, 80, 25, base::kBlack, base::kLightGrey);
  tui::WriteAt(1, 25, base::kBlack, base::kLightGrey, kMenuBar);
  for (int col : kBarKeyCols) PaintOne(col, 25, base::kRed, base::kLightGrey);
  tui::WriteAt(74, 25, base::kBlack, base::kLightGrey, "F3 Exit");
  PaintOne(74, 25, base::kRed, base::kLightGrey);
  PaintOne(75, 25, base::kRed, base::kLightGrey);
}

EntryBox CurrentEntryBox() { return LayoutEntryBox(menuGroup.entryCount, tui::windows.screenRows); }

void DrawEntryBox() {
  EntryBox box = CurrentEntryBox();
  // box.bottom is not the frame's last row but the line under the entries: the description goes in
  // the row below it, and the frame closes at bottom + 2.
  tui::FillBox(box.left + 1, box.top, box.right, box.bottom + 2, base::kLightCyan, base::kBlue,
               kDoubleFrame);
  tui::HorizLine(box.left + 2, box.right - 1, box.bottom, base::kLightCyan, base::kBlue,
                 kDoubleFrame);
  tui::WriteAt(box.left + 1, box.bottom, base::kLightCyan, base::kBlue, "\xCC");
  tui::WriteAt(box.right, box.bottom, base::kLightCyan, base::kBlue, "\xB9");
  // Draws the lines between the columns, one fewer than there are columns: three columns get two
  // lines.
  for (int c = 1; c < box.columns; ++c) {
    int col = box.left + 1 + kEntryCellWidth * c;
    if (box.rows > 0)
      tui::VertLine(col, box.top + 1, box.bottom - 1, base::kLightCyan, base::kBlue, kDoubleFrame);
    tui::WriteAt(col, box.top, base::kLightCyan, base::kBlue, "\xCB");
    tui::WriteAt(col, box.bottom, base::kLightCyan, base::kBlue, "\xCA");
  }
  tui::WriteCentered(
      box.top, base::kWhite, base::kBlue,
      "  " + std::string(base::TrimBlanks(menuGroup.groupNames[shell.groupNo - 1])) + "  ");
  for (int k = 1; k <= menuGroup.entryCount; ++k) {
    // Select in the menu loop repaints single entries in these same colours, so a change here must
    // be made there too.
    bool selected = k == shell.entryNo;
    tui::WriteAt(EntryCol(box, k), EntryRow(box, k), selected ? base::kWhite : base::kYellow,
                 selected ? base::kRed : base::kBlue, menuGroup.entries[k - 1].displayTitle);
  }
}

void DrawEmptyGroup() {
  tui::FillBox(10, 10, 71, 17, base::kWhite, base::kBlue, kDoubleFrame);
  tui::WriteCentered(10, base::kWhite, base::kRed,
                     std::string(" The Menu Group ") + GroupLetter(shell.groupNo) + " Is Empty ");
  tui::WriteCentered(12, base::kWhite, base::kBlue, "Press Alt-A to ADD");
  tui::WriteAt(13, 14, base::kYellow, base::kBlue,
               "You need to ADD a title discription, directory path, and");
  tui::WriteAt(13, 15, base::kYellow, base::kBlue,
               "the name of the file to execute from the MENU.");
}

void ShowDescription() {
  if (shell.entryNo < 1 || shell.entryNo > menuGroup.entryCount) return;
  EntryBox box = CurrentEntryBox();
  int row = box.bottom + 1;
  int first = box.left + 2, last = box.right - 1;
  // The whole row is cleared first, or a shorter text would leave the ends of the one before it.
  tui::ClearArea(first, row, last, row, base::kYellow, base::kBlue);
  std::string text(base::TrimBlanks(menuGroup.entries[shell.entryNo - 1].description));
  // Centred on the screen, a text of up to 75 characters stays inside the box.
  text.resize(std::min<size_t>(text.size(), std::min(75, last - first + 1)));
  tui::WriteCentered(row, base::kWhite, base::kBlue, text);
}

}  // namespace menu
