/*
 * Asks a Yes/No question and loops until it has an answer. A left click on the letters is turned
 * into 'Y' or 'N' first, so mouse and keyboard share the same tests below; other keys and clicks
 * are ignored.
 */
#include "shell/filemgr/ops/ask_yes_no.h"

#include "base/colours.h"
#include "shell/filemgr/dialogs/messages.h"
#include "tui/tui.h"

namespace filemgr {

using namespace base;

constexpr int kAnswerRow = 13;

bool AskYesNo(const YesNoQuestion& q) {
  tui::OpenWindow(11, 10, 68, 14, kWhite, kRed, 7);
  if (q.beep) tui::Beep(1, 2000, 50);
  WriteCenteredShort(11, 68, 11, q.row11Colour, kRed, q.row11);
  if (!q.row12.empty()) WriteCenteredShort(11, 68, 12, q.row12Colour, kRed, q.row12);
  tui::WriteCenteredIn(11, 68, kAnswerRow, kWhite, kRed, q.row13);
  for (int col : {q.yesCol, q.noCol}) {
    tui::PaintAttr(col, kAnswerRow, col, kAnswerRow, kLightCyan, kRed);
  }
  tui::MouseMoveTo(q.noCol, kAnswerRow);
  bool yes = false;
  for (;;) {
    uint8_t key = AnswerKey(tui::WaitKey());
    if (key == 0 && tui::input.mouseButton == 1) {
      // The mouse position counts from 0, screen cells from 1. With yesCol 47 and noCol 52, "Yes"
      // covers 47 to 49 and "No" 52 to 53.
      int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
      if (row == kAnswerRow && col >= q.yesCol && col <= q.yesCol + 2) key = 'Y';
      if (row == kAnswerRow && col >= q.noCol && col <= q.noCol + 1) key = 'N';
    }
    if (key == 'Y' || key == 'y') {
      yes = true;
      break;
    }
    if (key == 'N' || key == 'n' || key == tui::kKeyEsc) break;
  }
  tui::CloseWindow();
  return yes;
}

}  // namespace filemgr
