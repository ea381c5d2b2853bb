/*
 * Shows the calculator's help window until a key is pressed. The text is a constant table whose
 * entries carry their own row and a heading flag, so the drawing is one loop that picks the colour
 * from the flag.
 */
#include "base/colours.h"
#include "calc/calculator/calculator.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace calc {
namespace {

struct HelpLine {
  // A row of the screen, not counted from the top of the window; the skipped rows 9, 14 and 19
  // separate the sections.
  int row;
  bool heading;
  const char* text;
};

constexpr HelpLine kHelp[] = {
    {3, true, "FUNCTION KEYS:"},
    {4, false, "+   = addition          -   = subtraction"},
    {5, false, "*   = multiplication    /   = division"},
    {6, false, "^   = raises the power of a number"},
    {7, false, "R   = finds the root of a number"},
    {8, false, "( ) = parentheses for seperating equations"},
    {10, true, "HOT KEYS:"},
    {11, false, "Enter = calculates the equation"},
    {12, false, "   F2 = recalls the last equation entered."},
    {13, false, "   F3 = clears the display."},
    {15, true, "USING THE CALCULATOR:"},
    {16, false, "Example: you are measuring volume in feet under the cu.feet unit."},
    {17, false, "Evaluate  1 1/2 ft by 2 2/3 ft by 3 3/4 ft"},
    {18, false, "You would key in (1+1/2)(2+2/3)(3+3/4). The result is 15 cu.feet."},
    {20, false, "Example: you are measuring the sides of a Right Triangle."},
    {21, false, "Evaluate the square root of 50 square plus 50 square."},
    {22, false, "You would key in 2R(50^2+50^2). The result is 70.710678118."},
};

}  // namespace

void CalculatorHelp() {
  tui::OpenWindow(6, 2, 74, 24, base::kWhite, base::kBlue, 2);
  tui::CursorOff();
  tui::WriteCentered(2, base::kYellow, base::kBlue, " HELP FOR CALCULATOR ");
  for (const HelpLine& line : kHelp)
    tui::WriteAt(8, line.row, line.heading ? base::kYellow : base::kWhite, base::kBlue, line.text);
  // The text starts in column 8 and has 52 characters before this word, hence column 60; rewording
  // row 16 moves it.
  tui::PaintAttr(60, 16, 66, 16, base::kWhite, base::kRed);  // the word cu.feet
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace calc
