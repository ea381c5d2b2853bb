// One pixel down or up: the row the panel is about to cover is saved, the
// panel drawn one row further, and the row saved 62 steps before put back
// onto the black row the panel left.
#include "saver/clock_saver.h"

namespace saver {
namespace {

graphics::Image SaveRow(const ClockSaver& s, int y) {
  return graphics::GetImage(s.g, s.left - 1, y, s.right + 1, y);
}

// Past this step the descent or ascent ends before the row would go back.
bool PastLastReturn(const ClockSaver& s) { return s.i > s.maxY - kPanelHeight; }

}  // namespace

void PrimeStrips(ClockSaver& s) {
  s.strips.Prime(s.g);
  s.i = kStripDelay;
}

void StepDown(ClockSaver& s) {
  ++s.i;
  ++s.top;
  s.bottom = s.top + kPanelHeight;
  s.strips.Save(s.i, SaveRow(s, s.bottom + 1));
  DrawPanel(s, PanelForm::kDescent);
  DrawTime(s);
  s.strips.PutBack(s.g, s.i - kStripDelay, s.left - 1, s.top - 1);
  if (PastLastReturn(s)) {
    s.strips.Release(s.i);
    ++s.j;
    s.turn.Save(s.j, SaveRow(s, s.bottom + 2));
  }
}

void StepUp(ClockSaver& s) {
  ++s.i;
  --s.top;
  s.bottom = s.top + kPanelHeight;
  s.strips.Save(s.i, SaveRow(s, s.top - 1));
  DrawPanel(s, PanelForm::kAscent);
  DrawTime(s);
  s.strips.PutBack(s.g, s.i - kStripDelay, s.left - 1, s.bottom + 1);
  if (PastLastReturn(s)) s.strips.Release(s.i);
  if (s.j > 1) {
    --s.j;
    s.turn.PutBack(s.g, s.j, s.left - 1, s.bottom + 2);
  }
}

}  // namespace saver
