/*
 * Paints the parts of the 80 by 25 text screen that surround the entry list. Coordinates are
 * 1-based, and later calls draw over earlier ones, so their order decides what stays visible. The
 * pane's left, right and dualPane fields set where the box goes and whether desktop shows beside
 * it.
 */
#include "shell/filemgr/screen/frame.h"

#include "base/colours.h"
#include "shell/menu/main_menu.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr uint8_t kDoubleLine = 2;
constexpr uint8_t kShadeLine = 5;
constexpr int kScrollTop = 5, kScrollBottom = 19;
// The hot letters of the command bar: first and last column of each.
constexpr int kHotColumns[][2] = {{2, 3},   {13, 13}, {21, 21}, {28, 28}, {36, 36},
                                  {46, 48}, {53, 53}, {62, 62}, {74, 74}};

}  // namespace

void DrawFrame(const PaneState& pane) {
  tui::ClearArea(1, 1, 80, 1, kLightGrey, kLightGrey);
  tui::ShowClock();
  tui::WriteAt(30, 1, kBlack, kLightGrey, menu::kProgramTitle);
  tui::PaintAttr(30, 1, 42, 1, kRed, kLightGrey);
  if (!pane.dualPane) {
    tui::FillDesk(1, kFrameTop, pane.left - 1, kFrameBottom);
    tui::FillDesk(pane.right + 1, kFrameTop, 80, kFrameBottom);
  }
  tui::FillBox(pane.left, kFrameTop, pane.right, kFrameBottom, kWhite, kBlack, kDoubleLine);
  tui::HorizLine(pane.left + 1, pane.right - 1, kSeparatorRow, kWhite, kBlack, kDoubleLine);
  // The separator line stops one column short of each box side; the code page 437 joints \xCC and
  // \xB9 tie it to them.
  tui::WriteAt(pane.left, kSeparatorRow, kWhite, kBlack, "\xCC");
  tui::WriteAt(pane.right, kSeparatorRow, kWhite, kBlack, "\xB9");
  // Covers rows 5 to 19 of the right box side, so it must follow FillBox; the arrows then
  // overwrite its two ends.
  tui::VertLine(pane.right, kScrollTop, kScrollBottom, kLightRed, kBlack, kShadeLine);
  tui::WriteAt(pane.right, kScrollTop, kLightRed, kBlue, "\x1E");
  tui::WriteAt(pane.right, kScrollBottom, kLightRed, kBlue, "\x1F");
}

void DrawPlainRightFrame(const PaneState& pane) {
  tui::VertLine(pane.right, kScrollTop, kScrollBottom, kWhite, kBlack, kDoubleLine);
}

void DrawCommandBar() {
  tui::ClearArea(1, 25, 80, 25, kBlack, kLightGrey);
  tui::WriteAt(2, 25, kBlack, kLightGrey, kCommandBar);
  for (const auto& hot : kHotColumns) tui::PaintAttr(hot[0], 25, hot[1], 25, kRed, kLightGrey);
}

}  // namespace filemgr
