// The random shapes of the ascent: four numbers drawn, and a shape for
// each of six pairs of them that are equal.
#include "saver/clock_saver.h"
#include "saver/graphics/ellipse.h"
#include "saver/graphics/fill.h"
#include "saver/graphics/lines.h"

namespace saver {
namespace {

constexpr int kDraw = 75;     // the range of the four numbers
constexpr int kRepeat = 600;  // a shape is drawn again while r <= 10
constexpr int kRepeatMax = 10;
constexpr int kFramedBarSize = 200;
constexpr int kPieRadii = 100;
constexpr int kFullTurn = 360;

int SmallRadius(ClockSaver& s) { return s.random.Next(s.maxY / 10); }
int X(ClockSaver& s) { return s.random.Next(s.maxX); }
int Y(ClockSaver& s) { return s.random.Next(s.maxY); }
uint8_t Colour(ClockSaver& s) { return static_cast<uint8_t>(RandomColour(s)); }

void FramedBar(ClockSaver& s, int&) {
  int x = X(s), y = Y(s);
  int x2 = x + s.random.Next(kFramedBarSize), y2 = y + s.random.Next(kFramedBarSize);
  s.g.colour = Colour(s);
  graphics::Rectangle(s.g, x, y, x2, y2);
  int pattern = s.random.Next(graphics::kFillPatterns);
  graphics::SetFillStyle(s.g, pattern, Colour(s));
  graphics::Bar(s.g, x + 2, y + 2, x2 - 2, y2 - 2);
}

// The slice's radius range is the burst's own r, so that a small range also
// makes the slice come again.
void PieSlice(ClockSaver& s, int& r) {
  r = s.random.Next(kPieRadii);
  int pattern = s.random.Next(graphics::kFillPatterns);
  graphics::SetFillStyle(s.g, pattern, Colour(s));
  int x = X(s), y = Y(s);
  int start = s.random.Next(kFullTurn), end = s.random.Next(kFullTurn);
  graphics::PieSlice(s.g, x, y, start, end, s.random.Next(r));
}

void OpenSector(ClockSaver& s, int&) {
  s.g.colour = Colour(s);
  int e = s.random.Next(kFullTurn);
  int x = X(s), y = Y(s);
  int start = s.random.Next(e);
  graphics::Arc(s.g, x, y, start, e, SmallRadius(s));
  const graphics::ArcEnds& ends = s.g.lastArc;
  graphics::Line(s.g, ends.x, ends.y, ends.startX, ends.startY);
  graphics::Line(s.g, ends.x, ends.y, ends.endX, ends.endY);
}

void FilledEllipse(ClockSaver& s, int&) {
  s.g.lineWidth = 3;
  s.g.colour = Colour(s);
  graphics::SetFillStyle(s.g, s.random.Next(graphics::kFillPatterns), s.g.colour);
  int x = X(s), y = Y(s);
  int xRadius = SmallRadius(s), yRadius = SmallRadius(s);
  graphics::FillEllipse(s.g, x, y, xRadius, yRadius);
}

void EllipticalSector(ClockSaver& s, int&) {
  s.g.colour = Colour(s);
  graphics::SetFillStyle(s.g, s.random.Next(graphics::kFillPatterns), s.g.colour);
  int e = s.random.Next(kFullTurn);
  int x = X(s), y = Y(s);
  int start = s.random.Next(e);
  int xRadius = SmallRadius(s), yRadius = SmallRadius(s);
  graphics::Sector(s.g, x, y, start, e, xRadius, yRadius);
}

void CircleAndEllipse(ClockSaver& s, int&) {
  s.g.colour = Colour(s);
  int x = X(s), y = Y(s);
  graphics::Circle(s.g, x, y, SmallRadius(s));
  x = X(s);
  y = Y(s);
  int xRadius = SmallRadius(s), yRadius = SmallRadius(s);
  graphics::FillEllipse(s.g, x, y, xRadius, yRadius);
}

// Draws the shape once, and again while r comes out small and no input waits.
void Repeat(ClockSaver& s, void (*shape)(ClockSaver&, int&)) {
  int r = 0;
  do {
    r = s.random.Next(kRepeat);
    shape(s, r);
  } while (r <= kRepeatMax && !s.pacer.InputWaiting());
}

}  // namespace

void ShapeBurst(ClockSaver& s) {
  int a = s.random.Next(kDraw), b = s.random.Next(kDraw);
  int c = s.random.Next(kDraw), d = s.random.Next(kDraw);
  if (a == d) Repeat(s, FramedBar);
  if (b == d) Repeat(s, PieSlice);
  if (a == c) Repeat(s, OpenSector);
  if (c == d) Repeat(s, FilledEllipse);
  if (b == c) Repeat(s, EllipticalSector);
  if (a == b) Repeat(s, CircleAndEllipse);
}

}  // namespace saver
