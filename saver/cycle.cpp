// The saver's course: the opening sparkle, then cycles of one step down
// each; at the bottom the turn, the ascent with its shapes, the cleared
// screen and the restart at the top.
#include "base/colours.h"
#include "host/clock.h"
#include "saver/clock_saver.h"
#include "saver/graphics/fill.h"
#include "saver/graphics/lines.h"
#include "saver/graphics/text.h"

namespace saver {
namespace {

constexpr int kSparkles = 200;
constexpr int kPauseTicks = 25;
constexpr int kRestartLoops = 25;
constexpr int kSquare = 25;
constexpr int kRestartSquare = 10;
constexpr int kTextSize = 5;

// A random point of the screen, x drawn before y.
void RandomPoint(ClockSaver& s, int& x, int& y) {
  x = s.random.Next(s.maxX);
  y = s.random.Next(s.maxY);
}

void PlotRandomDot(ClockSaver& s) {
  int x, y;
  RandomPoint(s, x, y);
  graphics::PutPixel(s.g, x, y, static_cast<uint8_t>(RandomColour(s)));
}

// A black square at a new random place, unless its upper row lies within
// the panel's rows (when `sparePanel`).
void BlackSquare(ClockSaver& s, bool sparePanel) {
  RandomPoint(s, s.lastX, s.lastY);
  if (sparePanel && InPanelRows(s, s.lastY)) return;
  graphics::Bar(s.g, s.lastX, s.lastY, s.lastX + kSquare, s.lastY + kSquare);
}

void Star(ClockSaver& s) {
  int x, y;
  RandomPoint(s, x, y);
  uint8_t colour = static_cast<uint8_t>(RandomColour(s));
  graphics::PutPixel(s.g, x, y, colour);
  graphics::PutPixel(s.g, x + 1, y - 1, colour);
  graphics::PutPixel(s.g, x + 1, y + 1, colour);
  graphics::PutPixel(s.g, x + 2, y, colour);
}

void Pause(ClockSaver& s) {
  for (int tick = 0; tick < kPauseTicks; ++tick) s.pacer.WaitTick();
}

void OpeningSparkle(ClockSaver& s) {
  for (int n = 0; n < kSparkles && !s.pacer.InputWaiting(); ++n) {
    if (!InPanelRows(s, s.lastY)) PlotRandomDot(s);
    BlackSquare(s, true);
  }
}

void ClearingSparkle(ClockSaver& s) {
  for (int n = 0; n < kSparkles && !s.pacer.InputWaiting(); ++n) {
    PlotRandomDot(s);
    BlackSquare(s, false);
  }
}

void Ascent(ClockSaver& s) {
  while (s.top != 0 && !s.pacer.InputWaiting()) {
    ++s.phase;
    if (s.phase % 2 == 1) ShapeBurst(s);
    if (s.phase == 5) s.phase = 0;
    StepUp(s);
  }
}

// Back at the top: the panel comes down 27 pixels at two ticks a step, with
// a dot and the small square at the last square's place each time.
void Restart(ClockSaver& s) {
  PrimeStrips(s);
  s.j = 0;
  s.turn.Clear();
  s.top = 0;
  s.loopCounter = 0;
  StepDown(s);
  graphics::SetFillStyle(s.g, graphics::kSolidFill, base::kBlack);
  while (s.loopCounter < kRestartLoops && !s.pacer.InputWaiting()) {
    ++s.loopCounter;
    PlotRandomDot(s);
    if (!InPanelRows(s, s.lastY))
      graphics::Bar(s.g, s.lastX, s.lastY, s.lastX + kRestartSquare, s.lastY + kRestartSquare);
    if (s.loopCounter == 12) StepDown(s);
    StepDown(s);
    s.pacer.WaitTick();
  }
}

void Turn(ClockSaver& s) {
  Pause(s);
  PrimeStrips(s);
  ++s.j;
  Ascent(s);
  Pause(s);
  graphics::ClearDevice(s.g);
  ClearingSparkle(s);
  Restart(s);
}

}  // namespace

int RandomColour(ClockSaver& s) { return s.random.Next(s.maxColour) + 1; }

void StartClock(ClockSaver& s) {
  s.random.Seed(host::BiosTicks());
  s.left = s.maxX / 4;
  s.right = s.left + 340;
  graphics::SetTextSize(s.g, kTextSize);
  s.g.lineWidth = 3;
  graphics::SetFillStyle(s.g, graphics::kSolidFill, base::kBlack);
  PrimeStrips(s);
  s.top = 0;
  s.j = 0;
  DrawPanel(s, PanelForm::kDescent);
  DrawTime(s);
  OpeningSparkle(s);
}

void Cycle(ClockSaver& s) {
  StepDown(s);
  Star(s);
  graphics::SetFillStyle(s.g, graphics::kSolidFill, base::kBlack);
  BlackSquare(s, true);
  if (s.top < s.maxY - kPanelHeight) return;
  Turn(s);
}

void RunCycles(ClockSaver& s) {
  while (!s.pacer.InputWaiting()) Cycle(s);
}

}  // namespace saver
