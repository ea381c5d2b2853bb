/*
 * Runs the main menu until a key or click yields a command. GetMenuCommand draws the group and
 * repeats MenuPass, which reads one key, turns a left click into the key it stands for and hands
 * that to ActOnKey. The resulting Pass says whether to wait for another key, leave with the choice
 * stored in shell, or quit. Drawing and key handling both rely on groupEmpty, which RefreshGroup
 * sets from the entry count.
 */
#include "base/colours.h"
#include "base/text.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace menu {

ShellParts shellParts;

namespace {

enum class Pass { kStay, kLeave, kQuit };

// The keys that act on an entry or move between entries; in an empty group they are ignored, while
// adding and changing groups still work.
bool NeedsEntry(uint8_t key) {
  switch (key) {
    case tui::kKeyEnter:
    case tui::kKeyAltE:
    case tui::kKeyAltR:
    case tui::kKeyAltV:
    case tui::kKeyAltM:
    case tui::kKeyUp:
    case tui::kKeyDown:
    case tui::kKeyLeft:
    case tui::kKeyRight:
      return true;
    default:
      return false;
  }
}

void ChangeGroup(int groupNo) {
  shell.prevGroupNo = shell.groupNo;
  shell.groupNo = static_cast<uint8_t>(groupNo);
  // Cleared without knowing the new group's entries; RefreshGroup works it out again from their
  // count.
  shell.groupEmpty = false;
  shell.groupChangePending = true;
}

void Select(int entryNo) {
  if (entryNo == shell.entryNo) return;
  EntryBox box = CurrentEntryBox();
  int old = shell.entryNo;
  // Stored before the loop, so that one test paints the old cell in normal colours and the new one
  // in red.
  shell.entryNo = static_cast<int16_t>(entryNo);
  for (int k : {old, entryNo}) {
    if (k < 1 || k > menuGroup.entryCount) continue;
    bool selected = k == shell.entryNo;
    tui::WriteAt(EntryCol(box, k), EntryRow(box, k), selected ? base::kWhite : base::kYellow,
                 selected ? base::kRed : base::kBlue, menuGroup.entries[k - 1].displayTitle);
  }
}

void ShowManual() {
  if (shellParts.viewDocument != nullptr) {
    shellParts.viewDocument(JoinDir(shell.startDir, "TAMBRIL.DOC"), "TAMBRIL.DOC");
  }
  DrawMenuBar();
}

Pass RunUtilityMenu() {
  // Without a utility menu attached the result is 0, which takes the default branch: the bar is
  // redrawn and the menu stays.
  uint8_t result = shellParts.utilityMenu != nullptr ? shellParts.utilityMenu() : 0;
  switch (result) {
    case kCmdRedraw:
      shell.commandCode = kCmdRedraw;
      // Column 67 of row 25 lies on the word Utility in the command bar, which covers columns 64
      // to 70.
      tui::MouseMoveTo(67, 25);
      WriteSettings();
      return Pass::kLeave;
    case kCmdFindUnused:
      shell.commandCode = kCmdFindUnused;
      return Pass::kLeave;
    case kCmdArchiveDir:
      // Archiving a directory needs a free place in the group, just as Alt-A does, so a full group
      // refuses it here.
      if (menuGroup.entryCount < kMaxEntries) {
        shell.commandCode = kCmdArchiveDir;
        return Pass::kLeave;
      }
      ShowMenuFull();
      return Pass::kStay;
    default:
      DrawMenuBar();
      tui::MouseMoveTo(67, 25);
      return Pass::kStay;
  }
}

Pass ActOnKey(uint8_t key) {
  if (key >= 'A' && key <= 'L') {
    // MenuPass has already made the key upper case, so c and C both give 'C' - 'A' + 1 = group 3.
    ChangeGroup(key - 'A' + 1);
    return Pass::kLeave;
  }
  switch (key) {
    case tui::kKeyEnter:
      return Pass::kLeave;
    case tui::kKeyF3:
      shell.command.assign(1, '0');  // assign: GCC 12 warns falsely on = "0" here
      return Pass::kQuit;
    case tui::kKeyF1:
      ShowManual();
      return Pass::kStay;
    case tui::kKeyAltA:
      if (menuGroup.entryCount < kMaxEntries) {
        shell.commandCode = kCmdAdd;
        return Pass::kLeave;
      }
      ShowMenuFull();
      return Pass::kStay;
    case tui::kKeyAltE:
    case tui::kKeyAltR:
    case tui::kKeyAltM:
    case tui::kKeyAltV:
    case tui::kKeyAltD:
      // These key codes serve as command codes without translation.
      shell.commandCode = key;
      return Pass::kLeave;
    case tui::kKeyTab:
    case tui::kKeyShiftTab: {
      // Worked out as an int so that 0 and kGroups + 1 can be seen and wrapped round before the
      // number is stored in a byte.
      int next = shell.groupNo + (key == tui::kKeyTab ? 1 : -1);
      if (next > kGroups) next = 1;
      if (next < 1) next = kGroups;
      shell.prevGroupNo = shell.groupNo;
      shell.groupNo = static_cast<uint8_t>(next);
      shell.groupChangePending = true;
      return Pass::kLeave;
    }
    case tui::kKeyRight:
    case tui::kKeyLeft:
    case tui::kKeyUp:
    case tui::kKeyDown:
      Select(MoveSelection(key, shell.entryNo, menuGroup.entryCount));
      return Pass::kStay;
    case tui::kKeyAltO:
      ShowOutputScreen();
      return Pass::kStay;
    case tui::kKeyAltU:
      return RunUtilityMenu();
    default:
      return Pass::kStay;
  }
}

// A left click: a group, a key of the command bar or an entry. The key it
// stands for, 0 when the click is done with.
uint8_t KeyOfClick(Pass& pass) {
  int col = tui::input.mouseCol, row = tui::input.mouseRow;
  if (int g = GroupAtPointer(col, row); g != 0) {
    ChangeGroup(g);
    pass = Pass::kLeave;
    return 0;
  }
  // Mouse rows count from 0 here, so row 24 is the command bar drawn on screen row 25.
  if (row == 24) {
    uint8_t key = BarKeyAtPointer(col);
    return shell.groupEmpty && NeedsEntry(key) ? 0 : key;
  }
  if (shell.groupEmpty) return 0;
  int k = EntryAtPointer(CurrentEntryBox(), menuGroup.entryCount, col, row);
  if (k == 0) return 0;
  // A click on the entry already selected counts as Enter; a click on another one only moves the
  // selection.
  if (k == shell.entryNo) return tui::kKeyEnter;
  Select(k);
  return 0;
}

Pass MenuPass() {
  tui::CursorOff();
  if (!shell.groupEmpty) ShowDescription();
  uint8_t key = static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(tui::WaitKey())));
  // A click comes back as key code 0 with the button that made it.
  bool click = key == 0 && (tui::input.mouseButton == 1 || tui::input.mouseButton == 2);
  if (shell.groupEmpty && NeedsEntry(key)) return Pass::kStay;
  // Enter sets no code of its own, so without this reset it would leave with an earlier command's
  // code.
  shell.commandCode = 0;
  if (click) {
    if (tui::input.mouseButton != 1) return Pass::kStay;
    Pass pass = Pass::kStay;
    key = KeyOfClick(pass);
    // A key of 0 means the click is dealt with: pass is kLeave after a change of group and kStay
    // otherwise.
    if (key == 0) return pass;
  }
  return ActOnKey(key);
}

}  // namespace

void ShowMenuFull() {
  tui::OpenWindow(16, 11, 64, 13, base::kWhite, base::kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(12, base::kWhite, base::kRed, "This Menu is full!!");
  tui::WaitKey();
  tui::CloseWindow();
  if (!shell.groupEmpty) DrawEntryBox();
}

void RefreshGroup() {
  DrawMenuBar();
  shell.groupEmpty = menuGroup.entryCount == 0;
  if (shell.groupEmpty) {
    shell.entryNo = 1;
  } else {
    SortEntries(menuGroup);
  }
}

void GetMenuCommand() {
  // After the file manager only the packing back is due; the menu is neither drawn nor read in
  // this call.
  if (shell.commandCode == kCmdFileManager) {
    RepackIfNeeded();
    return;
  }
  tui::FillDesk(1, 7, 80, 24);
  shell.groupChangePending = false;
  tui::ClearArea(1, 25, 80, 25, base::kBlack, base::kLightGrey);
  entryForm = {9, 9, 72, 17};
  if (shell.groupEmpty) DrawEmptyGroup();
  DrawMenuBar();
  if (shell.groupEmpty) {
    shell.entryNo = 1;
  } else {
    // The number may no longer fit the group's entries, so it falls back to the first before the
    // box is drawn.
    if (shell.entryNo < 1 || shell.entryNo > menuGroup.entryCount) shell.entryNo = 1;
    DrawEntryBox();
    // Packing back waits until entryNo is in range, since its heading can be the selected entry's
    // title, and until the box is drawn, since its progress window opens over it.
    RepackIfNeeded();
  }
  Pass pass;
  do {
    pass = MenuPass();
  } while (pass == Pass::kStay);
  if (pass == Pass::kQuit) {
    shell.quitRequested = true;
    shell.leaveLoop = true;
  }
}

}  // namespace menu
