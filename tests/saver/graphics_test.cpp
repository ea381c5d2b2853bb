// The graphics library's drawing operations, pixel by pixel, and clipping
// at every edge of the screen.
#include <gtest/gtest.h>

#include "saver/graphics/ellipse.h"
#include "saver/graphics/fill.h"
#include "saver/graphics/font.h"
#include "saver/graphics/image.h"
#include "saver/graphics/lines.h"
#include "saver/graphics/text.h"

namespace {

using graphics::Canvas;

// Counts over the whole screen, so a stray pixel far from the shape shows up as well.
int CountColour(const Canvas& c, uint8_t colour) {
  int n = 0;
  for (uint8_t p : c.screen.Pixels()) n += p == colour;
  return n;
}

TEST(LinesTest, ThreePixelLinesWidenAcrossTheirDirection) {
  Canvas c;
  c.colour = 15;
  c.lineWidth = 3;
  graphics::Line(c, 10, 20, 30, 20);  // flat: rows 19 to 21
  graphics::Line(c, 50, 10, 50, 40);  // steep: columns 49 to 51
  for (int x = 10; x <= 30; ++x)
    for (int y = 19; y <= 21; ++y) EXPECT_EQ(c.screen.Get(x, y), 15) << x << "," << y;
  EXPECT_EQ(c.screen.Get(9, 20), 0);  // the ends are not lengthened
  EXPECT_EQ(c.screen.Get(31, 20), 0);
  EXPECT_EQ(c.screen.Get(50, 9), 0);
  for (int y = 10; y <= 40; ++y)
    for (int x = 49; x <= 51; ++x) EXPECT_EQ(c.screen.Get(x, y), 15);
  // 21 columns by 3 rows and 31 rows by 3 columns, 156 pixels in all; the lines do not meet, so
  // none is shared.
  EXPECT_EQ(CountColour(c, 15), 21 * 3 + 31 * 3);
}

TEST(LinesTest, RectangleOutlineAndOnePixelLines) {
  Canvas c;
  c.colour = 4;
  graphics::Rectangle(c, 5, 6, 15, 12);
  // The box is 11 wide and 7 high. Its two full rows hold the corners, which leaves 5 pixels for
  // each side.
  EXPECT_EQ(CountColour(c, 4), 2 * 11 + 2 * 5);
  EXPECT_EQ(c.screen.Get(5, 6), 4);
  EXPECT_EQ(c.screen.Get(15, 12), 4);
  EXPECT_EQ(c.screen.Get(10, 9), 0);
  graphics::MoveTo(c, 100, 100);
  c.colour = 2;
  graphics::LineTo(c, 110, 105);
  // LineTo moves the current point to its end, where a following LineTo would start.
  EXPECT_EQ(c.x, 110);
  EXPECT_EQ(c.screen.Get(100, 100), 2);
  EXPECT_EQ(c.screen.Get(110, 105), 2);
  EXPECT_EQ(CountColour(c, 2), 11);  // one pixel a column
}

TEST(FillTest, BarsTakeThePatternInTheFillColourOverBlack) {
  Canvas c;
  for (int pattern = 0; pattern < graphics::kFillPatterns; ++pattern) {
    // Without this the previous pattern's pixels would spoil the count below.
    c.screen.Clear();
    graphics::SetFillStyle(c, pattern, 14);
    graphics::Bar(c, 16, 8, 31, 23);  // 16 x 16, corners included
    int set = 0;
    for (int y = 8; y <= 23; ++y)
      for (int x = 16; x <= 31; ++x) {
        // The pattern is tied to screen coordinates, not to the bar's corner, so neighbouring bars
        // join without a seam.
        uint8_t want = graphics::PatternBit(pattern, x, y) ? 14 : 0;
        ASSERT_EQ(c.screen.Get(x, y), want) << pattern << " at " << x << "," << y;
        set += want != 0;
      }
    // Equal counts mean that no pixel of the fill colour lies outside the bar.
    EXPECT_EQ(CountColour(c, 14), set);
    // Empty and solid fills have exact counts, 0 and 16 * 16 = 256. The -1 marks the others, which
    // must leave some pixels set and some black.
    int want = pattern == graphics::kEmptyFill ? 0 : pattern == graphics::kSolidFill ? 256 : -1;
    if (want >= 0) {
      EXPECT_EQ(set, want);
    } else {
      EXPECT_GT(set, 0) << pattern;
      EXPECT_LT(set, 256) << pattern;
    }
  }
}

TEST(TextTest, MagnifiedGlyphsSitInCellsOfEightTimesTheSize) {
  Canvas c;
  c.colour = 14;
  graphics::SetTextSize(c, 5);
  graphics::OutTextXY(c, 100, 50, "1:0");
  // Seven characters of 8 * 5 = 40 pixels each.
  EXPECT_EQ(graphics::TextWidth(c, "1:05 PM"), 280);
  for (int ch = 0; ch < 3; ++ch) {
    auto rows = graphics::Glyph("1:0"[ch]);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // A glyph is eight row bytes with the leftmost pixel in the top bit, and each bit covers 5
        // by 5 pixels: x = 7 falls in column 1, which is bit 6.
        bool set = (rows[y / 5] >> (7 - x / 5)) & 1;
        ASSERT_EQ(c.screen.Get(100 + ch * 40 + x, 50 + y), set ? 14 : 0)
            << ch << ":" << x << "," << y;
      }
  }
  // The characters of a clock's time must have a visible shape, not a blank glyph.
  for (char ch : std::string("0123456789:APM"))
    EXPECT_NE(graphics::Glyph(ch), (std::array<uint8_t, 8>{})) << ch;
  EXPECT_EQ(graphics::Glyph('p'), graphics::Glyph('P'));
}

TEST(EllipseTest, CirclesAndSlicesStayWithinTheirRadius) {
  Canvas c;
  c.colour = 12;
  graphics::Circle(c, 200, 200, 30);
  graphics::SetFillStyle(c, graphics::kSolidFill, 3);
  graphics::PieSlice(c, 400, 200, 0, 90, 40);
  graphics::FillEllipse(c, 300, 400, 50, 20);
  for (int y = 0; y < graphics::kHeight; ++y)
    for (int x = 0; x < graphics::kWidth; ++x) {
      if (!c.screen.Get(x, y)) continue;
      // Tests a point against an ellipse scaled to radius 1. The extra 1.5 pixels allow for
      // rounding at the rim, so a radius of 30 reaches to 31.5.
      auto within = [&](int cx, int cy, double rx, double ry) {
        double dx = (x - cx) / (rx + 1.5), dy = (y - cy) / (ry + 1.5);
        return dx * dx + dy * dy <= 1.0;
      };
      // Screen rows grow downward, so the slice from 0 to 90 degrees lies right of and above its
      // centre, with one pixel of tolerance on its straight edges.
      ASSERT_TRUE(within(200, 200, 30, 30) || within(300, 400, 50, 20) ||
                  (within(400, 200, 40, 40) && x >= 399 && y <= 201))
          << x << "," << y;
    }
  // The circle passes through its four compass points; the slice fills its
  // quarter and nothing of the other three.
  EXPECT_EQ(c.screen.Get(230, 200), 12);
  EXPECT_EQ(c.screen.Get(200, 170), 12);
  EXPECT_EQ(c.screen.Get(170, 200), 12);
  EXPECT_EQ(c.screen.Get(200, 230), 12);
  EXPECT_EQ(c.screen.Get(200, 200), 0);
  // 15 right and 15 up is about 21 pixels from the centre, well inside the radius of 40. The next
  // two points are its mirror images left and below.
  EXPECT_EQ(c.screen.Get(415, 185), 3);
  EXPECT_EQ(c.screen.Get(385, 185), 0);
  EXPECT_EQ(c.screen.Get(415, 215), 0);
  EXPECT_EQ(c.screen.Get(300, 400), 3);
}

TEST(EllipseTest, ArcEndsAndZeroRadii) {
  Canvas c;
  c.colour = 10;
  graphics::Arc(c, 320, 240, 0, 90, 20);
  // Angles run counter-clockwise from the right: 0 degrees is 320 + 20 across, and 90 degrees is
  // 240 - 20 down the screen.
  EXPECT_EQ(c.lastArc.startX, 340);
  EXPECT_EQ(c.lastArc.startY, 240);
  EXPECT_EQ(c.lastArc.endX, 320);
  EXPECT_EQ(c.lastArc.endY, 220);
  EXPECT_EQ(c.screen.Get(340, 240), 10);
  EXPECT_EQ(c.screen.Get(300, 240), 0);  // the other half of the turn stays black
  // Zero radii draw a point at the centre and nothing else.
  Canvas z;
  z.colour = 9;
  graphics::PieSlice(z, 10, 10, 30, 30, 0);
  graphics::Sector(z, 50, 50, 0, 0, 0, 0);
  graphics::Circle(z, 80, 80, 0);
  // Three shapes with one outline pixel each; their centres are far apart, so none hides another.
  EXPECT_EQ(CountColour(z, 9), 3);
}

TEST(ClipTest, DrawingPastEveryEdgeKeepsToTheScreen) {
  Canvas c;
  c.colour = 15;
  c.lineWidth = 3;
  graphics::Line(c, -50, -1, 700, -1);  // only row 0 of the three lies on screen
  graphics::Rectangle(c, -10, 470, 650, 490);
  graphics::SetFillStyle(c, graphics::kSolidFill, 15);
  graphics::Bar(c, 630, 470, 700, 500);
  graphics::FillEllipse(c, 0, 0, 40, 40);
  graphics::PieSlice(c, 639, 479, 0, 359, 99);
  graphics::SetTextSize(c, 5);
  // Eight characters of 40 pixels reach column 919 and row 499, past the right and bottom edges at
  // once.
  graphics::OutTextXY(c, 600, 460, "12:07 AM");
  graphics::OutTextXY(c, -100, -20, "10:30 AM");
  // The last text crosses this row up to column 219, so the row stays whole only if glyphs leave
  // their unset pixels undrawn.
  for (int x = 0; x < graphics::kWidth; ++x) EXPECT_EQ(c.screen.Get(x, 0), 15);
  EXPECT_EQ(c.screen.Get(639, 479), 15);
  // In a buffer kept row by row these two points would be just before its start and just past its
  // end; reading them must give black instead.
  EXPECT_EQ(c.screen.Get(-1, 0), 0);
  EXPECT_EQ(c.screen.Get(640, 479), 0);
  EXPECT_EQ(c.screen.Pixels().size(), size_t{graphics::kWidth * graphics::kHeight});
}

// The panel saves and puts back rows just above and below the screen: they
// read as black and are not written.
TEST(ImageTest, RowsOutsideTheScreenReadBlackAndPutNothing) {
  Canvas c;
  graphics::SetFillStyle(c, graphics::kSolidFill, 7);
  // Filling the two edge rows with 7 exposes a read that slips to the nearest row on screen, as it
  // would not come back black.
  graphics::Bar(c, 0, 0, 639, 0);
  graphics::Bar(c, 0, 479, 639, 479);
  graphics::Framebuffer before = c.screen;
  // Columns 158 to 500, both included, make 343 pixels.
  graphics::Image white{343, 1, std::vector<uint8_t>(343, 15)};
  for (int row : {-1, 480, 481}) {
    graphics::PutImage(c, 158, row, white, graphics::PutMode::kCopy);
    graphics::PutImage(c, 158, row, white, graphics::PutMode::kXor);
    // The exclusive or would cancel the first copy, 15 ^ 15 = 0, and hide a wrong write on black.
    // This second copy leaves it visible to the comparison below.
    graphics::PutImage(c, 158, row, white, graphics::PutMode::kCopy);
    graphics::Image strip = graphics::GetImage(c, 158, row, 500, row);
    ASSERT_EQ(strip.width, 343);
    ASSERT_EQ(strip.height, 1);
    for (uint8_t pixel : strip.pixels) ASSERT_EQ(pixel, 0) << row;
  }
  EXPECT_EQ(c.screen.Pixels(), before.Pixels());
  // A strip half off the right edge comes back with its on-screen part.
  graphics::Image edge = graphics::GetImage(c, 630, 0, 650, 0);
  // Index 9 is column 639, the last on screen; index 10 is column 640 and reads as black.
  EXPECT_EQ(edge.pixels[9], 7);
  EXPECT_EQ(edge.pixels[10], 0);
}

TEST(ImageTest, ExclusiveOrOntoBlackGivesTheSavedPixelsBack) {
  Canvas c;
  // Cycles through all 16 colours, so each of the four colour bits is tested both set and clear.
  for (int x = 0; x < 343; ++x) c.screen.Set(158 + x, 100, static_cast<uint8_t>(x % 16));
  graphics::Image strip = graphics::GetImage(c, 158, 100, 500, 100);
  // One byte a pixel plus two ints, as many as an image has dimensions.
  EXPECT_EQ(graphics::ImageSize(158, 100, 500, 100), 343 + 2 * sizeof(int));
  c.colour = 0;
  // The strip has to be black first, since only 0 ^ v gives v back.
  graphics::Line(c, 158, 100, 500, 100);
  graphics::PutImage(c, 158, 100, strip, graphics::PutMode::kXor);
  for (int x = 0; x < 343; ++x) EXPECT_EQ(c.screen.Get(158 + x, 100), x % 16);
  // v ^ v = 0, so putting the same strip again removes it without a saved background.
  graphics::PutImage(c, 158, 100, strip, graphics::PutMode::kXor);  // twice: black again
  for (int x = 0; x < 343; ++x) EXPECT_EQ(c.screen.Get(158 + x, 100), 0);
}

}  // namespace
