/*
 * Draws the red message windows. Callers with a DOS error code go through DriveMessageText for the
 * wording, and ShowDriveMessage passes that on to ShowWideMessage. Each window is opened, filled,
 * held until tui::WaitKey returns and then closed, so opens and closes stay paired. The windows
 * that report an answer pass the key through AnswerKey, which lets callers test for Esc alone.
 */
#include "shell/filemgr/dialogs/messages.h"

#include "base/colours.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr uint8_t kShadowDouble = 7;

std::string Letter(const std::string& target) { return target.empty() ? "" : target.substr(0, 1); }

}  // namespace

// A key of 0 goes with a mouse click, whose button is in tui::input. A right click becomes Esc; a
// left click stays 0, so the caller can still look at its position.
uint8_t AnswerKey(uint8_t key) {
  if (key == 0 && tui::input.mouseButton == 2) return tui::kKeyEsc;
  return key;
}

void WriteCenteredShort(int x1, int x2, int row, uint8_t fg, uint8_t bg, const std::string& text) {
  std::string shown = text;
  // In a window from 11 to 68 the room is 52. A longer text keeps 2 + 1 + 49 = 52 characters, so a
  // path shows its drive and its end. x2 - x1 must be at least 8 for a long text, or the tail
  // would start past the end of the string.
  int room = x2 - x1 - 5;
  if (static_cast<int>(shown.size()) > room) {
    shown = text.substr(0, 2) + '\x11' + text.substr(text.size() - (x2 - x1 - 8));
  }
  tui::WriteCenteredIn(x1, x2, row, fg, bg, shown);
}

uint8_t ShowTwoLineMessage(const std::string& title, const std::string& text) {
  tui::OpenWindow(11, 10, 68, 14, kWhite, kRed, kShadowDouble);
  tui::Beep(1, 2000, 50);
  WriteCenteredShort(11, 68, 11, kYellow, kRed, title);
  WriteCenteredShort(11, 68, 13, kWhite, kRed, text);
  uint8_t key = AnswerKey(tui::WaitKey());
  tui::CloseWindow();
  return key;
}

uint8_t ShowDirError(int code, const std::string& path) {
  tui::OpenWindow(11, 10, 68, 13, kWhite, kRed, kShadowDouble);
  tui::Beep(1, 2000, 50);
  WriteCenteredShort(11, 68, 11, kWhite, kRed, path);
  std::string letter = Letter(path);
  switch (code) {
    case 5:
      tui::WriteCenteredIn(11, 68, 12, kYellow, kRed, "Unable To Create Directory!!");
      break;
    case 150:
      tui::WriteCenteredIn(11, 68, 12, kWhite, kRed, "Drive " + letter + " Is Write Protected!!");
      break;
    case 152:
      tui::WriteCenteredIn(11, 68, 12, kWhite, kRed, "Drive " + letter + " Not Ready!!");
      break;
    case 162:
      tui::WriteCenteredIn(11, 68, 12, kWhite, kRed, "Drive " + letter + " Not Formated!!");
      break;
    default:
      tui::WriteCenteredIn(11, 68, 12, kYellow, kRed, "Error Creating Directory!!");
      break;
  }
  uint8_t key = AnswerKey(tui::WaitKey());
  tui::CloseWindow();
  return key;
}

void ShowWideMessage(const std::string& text, uint8_t fg) {
  tui::OpenWindow(11, 11, 68, 13, kWhite, kRed, kShadowDouble);
  tui::Beep(1, 2000, 50);
  tui::WriteCenteredIn(11, 68, 12, fg, kRed, text);
  tui::WaitKey();
  tui::CloseWindow();
}

void ShowNotEnoughSpace() {
  tui::OpenWindow(11, 11, 68, 13, kWhite, kRed, kShadowDouble);
  tui::Beep(1, 1000, 50);
  tui::WriteCenteredIn(11, 68, 12, kWhite, kRed, "Not enough disk space to do this!!");
  tui::WaitKey();
  tui::CloseWindow();
}

// Code 5 shows the first two characters of the target, the others only the first: "C:\DOS" gives
// "C:" with 5 and "Drive C Not Ready!!" with 152.
std::string DriveMessageText(int code, const std::string& target) {
  std::string letter = Letter(target);
  switch (code) {
    case 5:
      return "Can not WRITE to this Drive, " + target.substr(0, 2);
    case 11:
    case 162:
      return "Drive " + letter + " Not Formated!!";
    case 150:
      return "Drive " + letter + " Is Write Protected!!";
    case 152:
      return "Drive " + letter + " Not Ready!!";
    default:
      return "Error Writing To Drive " + letter;
  }
}

void ShowDriveMessage(int code, const std::string& target) {
  // These are the codes with their own case in DriveMessageText; a code added there belongs here
  // too, or its text appears in the yellow of unknown errors.
  bool known = code == 5 || code == 11 || code == 150 || code == 152 || code == 162;
  ShowWideMessage(DriveMessageText(code, target), known ? kWhite : kYellow);
}

}  // namespace filemgr
