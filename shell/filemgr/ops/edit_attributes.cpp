/*
 * Runs the attribute dialog on a four-character string, one position per check box. EditAttributes
 * redraws the marks and the cursor on every pass, then applies one key or click. Toggle changes
 * the string directly, and AttributeOfLetters turns the accepted string into DOS attribute bits.
 */
#include "shell/filemgr/ops/edit_attributes.h"

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "shell/filemgr/dialogs/messages.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr int kLeft = 25, kTop = 7, kRight = 55, kBottom = 19;
// Labels start at column 33 and the blank between the brackets is at offset 12, so the mark goes
// to column 45. Moving or rewording a label moves this column too.
constexpr int kMarkCol = 45;
constexpr int kLines = 4;
// The order is shared: these letters, the labels below and the tests in AttributeOfLetters must
// agree position by position.
constexpr const char kLetters[] = "SHRA";
constexpr const char* kLabels[kLines] = {"System     [ ]", "Hidden     [ ]", "ReadOnly   [ ]",
                                         "Archive    [ ]"};
constexpr const char* kAccept = " Enter = Accept ";

int LineRow(int line) { return 11 + 2 * line; }

void DrawMarks(const std::string& letters) {
  for (int line = 0; line < kLines; ++line) {
    bool set = letters[line] != ' ';
    tui::WriteAt(kMarkCol, LineRow(line), kLightCyan, kLightGrey, set ? "X" : " ");
  }
}

void Toggle(std::string& letters, int line) {
  letters[line] = letters[line] == ' ' ? kLetters[line] : ' ';
}

// What a left click means: a line toggled (its number), Enter, or nothing.
int ClickedLine(bool& enter) {
  int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
  // The dialog is 31 columns wide and the button text 16, so it spans 25 + 7 = 32 to 47. The row
  // below the border counts as the button as well.
  int acceptLeft = kLeft + (kRight - kLeft + 1 - static_cast<int>(std::string(kAccept).size())) / 2;
  int acceptRight = acceptLeft + static_cast<int>(std::string(kAccept).size()) - 1;
  enter = (row == kBottom || row == kBottom + 1) && col >= acceptLeft && col <= acceptRight;
  for (int line = 0; line < kLines; ++line) {
    // The brackets count with the mark, so columns 44 to 46 react.
    if (row == LineRow(line) && col >= kMarkCol - 1 && col <= kMarkCol + 1) return line;
  }
  return -1;
}

}  // namespace

// Needs at least four characters. Only blank or not blank matters: "S R " gives 04h + 01h = 05h.
uint8_t AttributeOfLetters(const std::string& letters) {
  uint8_t attr = 0;
  if (letters[0] != ' ') attr |= dos::kAttrSystem;
  if (letters[1] != ' ') attr |= dos::kAttrHidden;
  if (letters[2] != ' ') attr |= dos::kAttrReadOnly;
  if (letters[3] != ' ') attr |= dos::kAttrArchive;
  return attr;
}

// `letters` is changed while the user toggles and is not put back on Esc, so a caller must use it
// only when this returns true.
bool EditAttributes(std::string& letters, const std::string& title) {
  // Guarantees the four positions that the code below indexes, filling missing ones with blanks.
  letters.resize(kLines, ' ');
  tui::OpenWindow(kLeft, kTop, kRight, kBottom, kWhite, kLightGrey, 7);
  tui::WriteCenteredIn(kLeft, kRight, kTop, kRed, kLightGrey, " FILE ATTRIBUTES ");
  tui::WriteCenteredIn(kLeft, kRight, kBottom, kRed, kLightGrey, kAccept);
  for (int line = 0; line < kLines; ++line) {
    tui::WriteAt(33, LineRow(line), kBlack, kLightGrey, kLabels[line]);
  }
  WriteCenteredShort(kLeft, kRight, 9, kWhite, kLightGrey, title);
  int current = 0;
  bool accepted = false;
  for (;;) {
    DrawMarks(letters);
    tui::PlaceCursor(kMarkCol, LineRow(current));
    tui::CursorOn();
    uint8_t key = AnswerKey(tui::WaitKey());
    tui::CursorOff();
    if (key == tui::kKeyEsc) break;
    if (key == tui::kKeyEnter) {
      accepted = true;
      break;
    }
    if (key == ' ') {
      Toggle(letters, current);
      // Space also moves on, so pressing it four times from the top toggles every box and ends at
      // the first again.
      current = (current + 1) % kLines;
    } else if (key == tui::kKeyDown) {
      current = (current + 1) % kLines;
    } else if (key == tui::kKeyUp) {
      current = (current + kLines - 1) % kLines;
    } else if (key == 0 && tui::input.mouseButton == 1) {
      bool enter = false;
      int line = ClickedLine(enter);
      if (enter) {
        accepted = true;
        break;
      }
      if (line >= 0) {
        current = line;
        Toggle(letters, line);
      }
    }
  }
  tui::CloseWindow();
  return accepted;
}

}  // namespace filemgr
