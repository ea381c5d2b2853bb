// Circles, arcs, ellipses, pie slices and elliptical sectors. Angles are in
// degrees, counter-clockwise from three o'clock; an arc runs from its start
// angle counter-clockwise to its end angle. Outlines take the current colour
// and line width, the inside the current fill style.
#pragma once

#include "saver/graphics/canvas.h"

namespace graphics {

void Circle(Canvas& c, int x, int y, int radius);
// Sets c.lastArc to the centre and the two end points.
void Arc(Canvas& c, int x, int y, int startAngle, int endAngle, int radius);
void PieSlice(Canvas& c, int x, int y, int startAngle, int endAngle, int radius);
void Sector(Canvas& c, int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
void FillEllipse(Canvas& c, int x, int y, int xRadius, int yRadius);

}  // namespace graphics
