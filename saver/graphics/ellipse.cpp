/*
 * Draws round shapes by testing points of an ellipse against a range of angles. Outline walks the
 * curve and FillInside the rows within it; both ask Sweep whether a point's angle belongs to the
 * shape. AngleOf and EndsOf measure angles in the same way, scaled by the radii, so the straight
 * edges of a sector meet the ends of its curve. The shapes with an inside are filled first and
 * outlined afterwards, which keeps the border on top.
 */
#include "saver/graphics/ellipse.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "saver/graphics/fill.h"
#include "saver/graphics/lines.h"

namespace graphics {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The part of a turn an arc covers: from `start`, `sweep` degrees onward.
struct Sweep {
  double start, sweep;
  bool Holds(double angle) const {
    // Measures the angle from the start, so a sweep may cross 0: with start 350 and sweep 20,
    // angle 5 gives 15 and is held. Adding 720 keeps the argument of fmod positive.
    double from = std::fmod(angle - start + 720.0, 360.0);
    return from <= sweep + 1e-9;
  }
};

Sweep MakeSweep(int startAngle, int endAngle) {
  double start = std::fmod(startAngle % 360 + 360.0, 360.0);
  // From 350 to 10 the remainder is -340, and adding 360 makes it 20 degrees.
  double sweep = std::fmod((endAngle - startAngle) % 360 + 360.0, 360.0);
  return {start, sweep};
}

// MakeSweep's sweeps stay below 360, so a full turn needs its own constant.
constexpr Sweep kWholeTurn{0, 360};

// The angle of a point of the ellipse (screen rows grow downwards).
double AngleOf(int dx, int dy, int rx, int ry) {
  if (dx == 0 && dy == 0) return 0;
  // Dividing by the radii turns the ellipse into a circle: with radii 20 and 10, the point (14,
  // -7) lies at 45 degrees. A zero radius is not divided by.
  double x = rx > 0 ? static_cast<double>(dx) / rx : dx;
  double y = ry > 0 ? static_cast<double>(-dy) / ry : -dy;
  double degrees = std::atan2(y, x) * 180.0 / kPi;
  return degrees < 0 ? degrees + 360.0 : degrees;
}

// Every point of the outline of the ellipse around the origin, by the
// midpoint method, quadrant by quadrant.
void ForEachOutlinePoint(int rx, int ry, const std::function<void(int, int)>& plot) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  // With a zero radius the ellipse is a straight line or a single point.
  if (rx == 0 || ry == 0) {
    for (int dx = -rx; dx <= rx; ++dx)
      for (int dy = -ry; dy <= ry; ++dy) plot(dx, dy);
    return;
  }
  auto four = [&](int x, int y) {
    plot(x, y);
    // A point on an axis is its own mirror image, so it is not plotted twice.
    if (x != 0) plot(-x, y);
    if (y != 0) plot(x, -y);
    if (x != 0 && y != 0) plot(-x, -y);
  };
  double rx2 = static_cast<double>(rx) * rx, ry2 = static_cast<double>(ry) * ry;
  int x = 0, y = ry;
  // The sign of d tells whether the midpoint between the next two candidates lies inside the
  // curve. For radii 5 and 5 this loop plots (0,5), (1,5), (2,5) and (3,4), and the next one
  // (4,3), (5,2), (5,1) and (5,0).
  double d = ry2 - rx2 * ry + 0.25 * rx2;
  while (ry2 * x < rx2 * y) {
    four(x, y);
    if (d < 0) {
      d += ry2 * (2 * x + 3);
    } else {
      d += ry2 * (2 * x + 3) + rx2 * (2 - 2 * y);
      --y;
    }
    ++x;
  }
  // From here the curve is steep, so y steps every time and x only when needed; d is worked out
  // anew for that.
  d = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
  while (y >= 0) {
    four(x, y);
    if (d > 0) {
      d += rx2 * (3 - 2 * y);
    } else {
      d += ry2 * (2 * x + 2) + rx2 * (3 - 2 * y);
      ++x;
    }
    --y;
  }
}

void Outline(Canvas& c, int x, int y, int rx, int ry, Sweep sweep) {
  ForEachOutlinePoint(rx, ry, [&](int dx, int dy) {
    if (sweep.Holds(AngleOf(dx, dy, rx, ry))) PlotWide(c, x + dx, y + dy);
  });
}

// The inside of the ellipse within the sweep, in the fill style, row by row.
void FillInside(Canvas& c, int x, int y, int rx, int ry, Sweep sweep) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  for (int dy = -ry; dy <= ry; ++dy) {
    double part = ry > 0 ? static_cast<double>(dy) / ry : 0.0;
    // Half the row's width, rounded: with both radii 5, row 3 gives 4.
    int half = static_cast<int>(std::floor(rx * std::sqrt(std::max(0.0, 1.0 - part * part)) + 0.5));
    int runStart = 0;
    bool inRun = false;
    // The extra step to half + 1 is never inside and so closes a run still open at the edge. A
    // sweep can leave two runs in one row.
    for (int dx = -half; dx <= half + 1; ++dx) {
      bool inside = dx <= half && sweep.Holds(AngleOf(dx, dy, rx, ry));
      if (inside && !inRun) runStart = dx;
      if (!inside && inRun) FillSpan(c, x + runStart, x + dx - 1, y + dy);
      inRun = inside;
    }
  }
}

ArcEnds EndsOf(int x, int y, int startAngle, int endAngle, int rx, int ry) {
  auto at = [&](int angle, int& px, int& py) {
    double t = angle * kPi / 180.0;
    px = x + static_cast<int>(std::lround(rx * std::cos(t)));
    // Subtracted because rows grow downwards: radius 10 at 90 degrees ends at y - 10.
    py = y - static_cast<int>(std::lround(ry * std::sin(t)));
  };
  ArcEnds ends;
  ends.x = x;
  ends.y = y;
  at(startAngle, ends.startX, ends.startY);
  at(endAngle, ends.endX, ends.endY);
  return ends;
}

}  // namespace

void Circle(Canvas& c, int x, int y, int radius) { Outline(c, x, y, radius, radius, kWholeTurn); }

void Arc(Canvas& c, int x, int y, int startAngle, int endAngle, int radius) {
  Outline(c, x, y, radius, radius, MakeSweep(startAngle, endAngle));
  c.lastArc = EndsOf(x, y, startAngle, endAngle, radius, radius);
}

void Sector(Canvas& c, int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  Sweep sweep = MakeSweep(startAngle, endAngle);
  FillInside(c, x, y, xRadius, yRadius, sweep);
  Outline(c, x, y, xRadius, yRadius, sweep);
  ArcEnds ends = EndsOf(x, y, startAngle, endAngle, xRadius, yRadius);
  Line(c, x, y, ends.startX, ends.startY);
  Line(c, x, y, ends.endX, ends.endY);
}

void PieSlice(Canvas& c, int x, int y, int startAngle, int endAngle, int radius) {
  Sector(c, x, y, startAngle, endAngle, radius, radius);
}

void FillEllipse(Canvas& c, int x, int y, int xRadius, int yRadius) {
  FillInside(c, x, y, xRadius, yRadius, kWholeTurn);
  Outline(c, x, y, xRadius, yRadius, kWholeTurn);
}

}  // namespace graphics
