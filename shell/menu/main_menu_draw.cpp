#include <algorithm>

#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace menu {

FormBounds entryForm{9, 9, 72, 17};

namespace {

enum Colour : uint8_t {
  kBlack = 0,
  kBlue = 1,
  kCyan = 3,
  kRed = 4,
  kBrown = 6,
  kGrey = 7,
  kLightCyan = 11,
  kYellow = 14,
  kWhite = 15,
};

constexpr uint8_t kDoubleFrame = 2;
constexpr int kGroupDividers[] = {21, 40, 59};
constexpr const char* kMenuBar =
    "F1 Help   Add  Remove  Move  Edit  View   Directory   Output   Utility";
constexpr int kBarKeyCols[] = {1, 2, 11, 16, 24, 30, 36, 43, 55, 64};

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void PaintOne(int col, int row, uint8_t fg, uint8_t bg) {
  tui::PaintCells(col, row, tui::MakeAttr(fg, bg), 1);
}

}  // namespace

void DrawMainFrame() {
  tui::SetBorder(kGrey);
  tui::windows.deskFore = shell.deskFore;
  tui::windows.deskBack = shell.deskBack;
  tui::windows.deskChar = shell.deskChar;
  tui::FillDesk(1, 1, 80, 24);
  tui::ClearArea(1, 1, 80, 1, kGrey, kGrey);
  tui::ShowClock();
  tui::WriteAt(30, 1, kBlack, kGrey, kProgramTitle);
  tui::PaintAttr(30, 1, 42, 1, kRed, kGrey);
  tui::ClearArea(1, 25, 80, 25, kBlack, kGrey);
}

void DrawGroupList() {
  tui::FillBox(2, 2, 79, 6, kWhite, kBlack, kDoubleFrame);
  for (int col : kGroupDividers) {
    tui::VertLine(col, 3, 5, kWhite, kBlack, kDoubleFrame);
    tui::WriteAt(col, 2, kWhite, kBlack, "\xCB");
    tui::WriteAt(col, 6, kWhite, kBlack, "\xCA");
  }
  tui::WriteCentered(2, kLightCyan, kBlack, "  GROUPS  ");
  for (int g = 1; g <= kGroups; ++g) {
    int col = GroupLetterCol(g);
    tui::WriteAt(col, GroupRow(g), kLightCyan, kBrown, std::string(1, GroupLetter(g)));
    tui::WriteAt(col + 1, GroupRow(g), kYellow, kBlack, menuGroup.groupNames[g - 1]);
  }
}

void HighlightGroup(int prev, int cur) {
  if (prev >= 1 && prev <= kGroups) {
    tui::PaintCells(GroupLetterCol(prev) + 1, GroupRow(prev), tui::MakeAttr(kYellow, kBlack),
                    kGroupNameWidth);
  }
  if (cur >= 1 && cur <= kGroups) {
    std::string name = menuGroup.groupNames[cur - 1];
    name.resize(kGroupNameWidth, ' ');
    tui::WriteAt(GroupLetterCol(cur) + 1, GroupRow(cur), kWhite, kRed, name);
  }
}

void DrawMenuBar() {
  tui::ClearArea(1, 25, 80, 25, kBlack, kGrey);
  tui::WriteAt(1, 25, kBlack, kGrey, kMenuBar);
  for (int col : kBarKeyCols) PaintOne(col, 25, kRed, kGrey);
  tui::WriteAt(74, 25, kBlack, kGrey, "F3 Exit");
  PaintOne(74, 25, kRed, kGrey);
  PaintOne(75, 25, kRed, kGrey);
}

EntryBox CurrentEntryBox() { return LayoutEntryBox(menuGroup.entryCount, tui::windows.screenRows); }

void DrawEntryBox() {
  EntryBox box = CurrentEntryBox();
  tui::FillBox(box.left + 1, box.top, box.right, box.bottom + 2, kLightCyan, kBlue, kDoubleFrame);
  tui::HorizLine(box.left + 2, box.right - 1, box.bottom, kLightCyan, kBlue, kDoubleFrame);
  tui::WriteAt(box.left + 1, box.bottom, kLightCyan, kBlue, "\xCC");
  tui::WriteAt(box.right, box.bottom, kLightCyan, kBlue, "\xB9");
  for (int c = 1; c < box.columns; ++c) {
    int col = box.left + 1 + kEntryCellWidth * c;
    if (box.rows > 0)
      tui::VertLine(col, box.top + 1, box.bottom - 1, kLightCyan, kBlue, kDoubleFrame);
    tui::WriteAt(col, box.top, kLightCyan, kBlue, "\xCB");
    tui::WriteAt(col, box.bottom, kLightCyan, kBlue, "\xCA");
  }
  tui::WriteCentered(box.top, kWhite, kBlue,
                     "  " + Trim(menuGroup.groupNames[shell.groupNo - 1]) + "  ");
  for (int k = 1; k <= menuGroup.entryCount; ++k) {
    bool selected = k == shell.entryNo;
    tui::WriteAt(EntryCol(box, k), EntryRow(box, k), selected ? kWhite : kYellow,
                 selected ? kRed : kBlue, menuGroup.entries[k - 1].displayTitle);
  }
}

void DrawEmptyGroup() {
  tui::FillBox(10, 10, 71, 17, kWhite, kBlue, kDoubleFrame);
  tui::WriteCentered(10, kWhite, kRed,
                     std::string(" The Menu Group ") + GroupLetter(shell.groupNo) + " Is Empty ");
  tui::WriteCentered(12, kWhite, kBlue, "Press Alt-A to ADD");
  tui::WriteAt(13, 14, kYellow, kBlue, "You need to ADD a title discription, directory path, and");
  tui::WriteAt(13, 15, kYellow, kBlue, "the name of the file to execute from the MENU.");
}

void ShowDescription() {
  if (shell.entryNo < 1 || shell.entryNo > menuGroup.entryCount) return;
  EntryBox box = CurrentEntryBox();
  int row = box.bottom + 1;
  int first = box.left + 2, last = box.right - 1;
  tui::ClearArea(first, row, last, row, kYellow, kBlue);
  std::string text = Trim(menuGroup.entries[shell.entryNo - 1].description);
  // Centred on the screen, a text of up to 75 characters stays inside the box.
  text.resize(std::min<size_t>(text.size(), std::min(75, last - first + 1)));
  tui::WriteCentered(row, kWhite, kBlue, text);
}

}  // namespace menu
