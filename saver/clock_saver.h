// The clock screen saver: a blue panel with the time that slides one pixel
// a tick down the screen and back up, over a black field of random dots,
// black squares and, on the way up, random shapes.
#pragma once

#include <string>

#include "saver/graphics/canvas.h"
#include "saver/pacer.h"
#include "saver/saver_random.h"
#include "saver/strips.h"

namespace saver {

struct ClockSaver {
  ClockSaver(graphics::Canvas& canvas, Pacer& pacer) : g(canvas), pacer(pacer) {}

  graphics::Canvas& g;
  Pacer& pacer;
  SaverRandom random;
  int maxX = graphics::kMaxX, maxY = graphics::kMaxY, maxColour = graphics::kMaxColour;
  int left = 0, right = 0;  // the panel's edges, fixed for the run
  int top = 0, bottom = 0;  // the panel's edges now
  StripQueue strips;
  int i = 0;  // the step of the strip queue
  TurnStack turn;
  int j = 0;  // entries on the turn-around stack
  int phase = 0;
  int loopCounter = 0;
  int lastX = 0, lastY = 0;  // the last black square
};

enum class PanelForm { kDescent, kAscent };

// From the panel's upper edge to its lower edge.
constexpr int kPanelHeight = 60;

// "1:05 PM", "12:07 AM": the clock as the panel shows it.
std::string TimeText(int hour, int minute);

// Seeds the generator, sets up the panel and the drawing state, draws the
// panel at the top with the time and the opening sparkle.
void StartClock(ClockSaver& s);
// Cycles until input is waiting.
void RunCycles(ClockSaver& s);

// The pieces, for the tests.
void DrawPanel(ClockSaver& s, PanelForm form);
void DrawTime(ClockSaver& s);  // waits for the next tick
void PrimeStrips(ClockSaver& s);
void StepDown(ClockSaver& s);
void StepUp(ClockSaver& s);
void Cycle(ClockSaver& s);
void ShapeBurst(ClockSaver& s);
bool InPanelRows(const ClockSaver& s, int y);
int RandomColour(ClockSaver& s);

}  // namespace saver
