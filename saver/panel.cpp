// The panel and the time on it.
#include "base/colours.h"
#include "host/clock.h"
#include "saver/clock_saver.h"
#include "saver/graphics/fill.h"
#include "saver/graphics/lines.h"
#include "saver/graphics/text.h"

namespace saver {

std::string TimeText(int hour, int minute) {
  std::string minutes = (minute < 10 ? "0" : "") + std::to_string(minute);
  if (hour == 0) return "12:" + minutes + " AM";
  if (hour < 12) return std::to_string(hour) + ":" + minutes + " AM";
  if (hour == 12) return "12:" + minutes + " PM";
  return std::to_string(hour - 12) + ":" + minutes + " PM";
}

bool InPanelRows(const ClockSaver& s, int y) { return y >= s.top && y <= s.bottom; }

void DrawPanel(ClockSaver& s, PanelForm form) {
  graphics::Canvas& g = s.g;
  bool descent = form == PanelForm::kDescent;
  s.bottom = s.top + kPanelHeight;
  g.lineWidth = 3;
  g.colour = base::kWhite;
  graphics::Rectangle(g, s.left, s.top, s.right, s.bottom);
  graphics::SetFillStyle(g, graphics::kSolidFill, base::kBlue);
  graphics::Bar(g, s.left + 2, s.top + 3, s.right - 2, s.bottom - 3);
  // The shadow inside the frame, its upper end a pixel further in when the
  // panel rises.
  int a = descent ? 3 : 4, b = descent ? 2 : 4;
  g.colour = base::kDarkGrey;
  graphics::MoveTo(g, s.left + 3, s.top + a);
  graphics::LineTo(g, s.right - 3, s.top + a);
  graphics::LineTo(g, s.right - 3, s.bottom - 3);
  graphics::LineTo(g, s.left + 3, s.bottom - 3);
  graphics::LineTo(g, s.left + 3, s.top + b);
  // The row the panel has just left, black to take its saved pixels back.
  g.colour = base::kBlack;
  g.lineWidth = 1;
  int row = descent ? s.top - 1 : s.bottom + 1;
  graphics::Line(g, s.left - 1, row, s.right + 1, row);
  graphics::SetFillStyle(g, graphics::kEmptyFill, base::kBlack);
}

void DrawTime(ClockSaver& s) {
  host::DosDateTime now = host::DosNow();
  std::string text = TimeText(now.hour, now.minute);
  s.g.colour = base::kYellow;
  int x = s.left + (text.size() == 7 ? 35 : 8);
  graphics::OutTextXY(s.g, x, s.top + 12, text);
  s.pacer.WaitTick();
}

}  // namespace saver
