/*
 * Opens a red window with a question and loops on keys and clicks until one of them is an answer,
 * then closes the window and returns it. Clicks are turned into the same letters and Esc that the
 * keyboard gives, so one chain of tests serves both.
 */
#include "shell/filemgr/dialogs/ask_yes_no_all.h"

#include "base/colours.h"
#include "shell/filemgr/dialogs/messages.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr int kAnswerRow = 13;

// The answer a left click on the answer row gives; 0 elsewhere.
char ClickedLetter() {
  // The mouse position counts from 0, the screen columns and rows from 1.
  int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
  if (row != kAnswerRow) return 0;
  if (col >= 42 && col <= 44) return 'Y';
  if (col >= 47 && col <= 48) return 'N';
  if (col >= 51 && col <= 53) return 'A';
  return 0;
}

}  // namespace

AskResult AskYesNoAll(const std::string& title, const std::string& line2,
                      const std::string& line3) {
  tui::OpenWindow(11, 10, 68, 14, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  WriteCenteredShort(11, 68, 11, kWhite, kRed, title);
  tui::WriteCenteredIn(11, 68, 12, kYellow, kRed, line2);
  tui::WriteAt(24, kAnswerRow, kWhite, kRed, line3);
  for (int col : {42, 47, 51}) tui::PaintAttr(col, kAnswerRow, col, kAnswerRow, kLightCyan, kRed);
  tui::MouseMoveTo(tui::input.mouseCol + 1, kAnswerRow);
  AskResult result;
  for (;;) {
    uint8_t key = tui::WaitKey();
    if (key == 0 && tui::input.mouseButton == 2) key = tui::kKeyEsc;
    if (key == 0 && tui::input.mouseButton == 1) key = static_cast<uint8_t>(ClickedLetter());
    if (key == 'Y' || key == 'y') {
      result.answer = kYes;
    } else if (key == 'N' || key == 'n') {
      result.answer = kNo;
    } else if (key == tui::kKeyEsc) {
      // Esc gives kNo too, but with esc set, so that the caller can tell it from a typed N.
      result = {kNo, true};
    } else if (key == 'A' || key == 'a') {
      result.answer = kAll;
    } else {
      continue;
    }
    break;
  }
  tui::CloseWindow();
  return result;
}

}  // namespace filemgr
