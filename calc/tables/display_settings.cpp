/*
 * Holds the rules for showing values: the real or scientific mode, its digit count, and the text
 * made from a value under them.
 */
#include "calc/tables/display_settings.h"

#include <cmath>

#include "calc/entry/number_format.h"

namespace calc {

constexpr double kInfiniteTangent = 1E16;

void ChooseReal(DisplaySettings& d) {
  d.mode = DisplayMode::kReal;
  d.displayDigits = 15;
}

void ChooseScientific(DisplaySettings& d) {
  d.mode = DisplayMode::kScientific;
  d.displayDigits = 4;
}

void StepDigits(DisplaySettings& d, int step) {
  d.displayDigits += step;
  // Stepping stops at 2 and at this limit, so 15 real digits plus one stays 15.
  int most = d.mode == DisplayMode::kReal ? 15 : 13;
  if (d.displayDigits > most) d.displayDigits = most;
  if (d.displayDigits < 2) d.displayDigits = 2;
}

std::string RowValueText(double value, const DisplaySettings& d, bool planeAngle) {
  double magnitude = std::fabs(value);
  std::string text = d.mode == DisplayMode::kScientific
                         ? FormatScientific(magnitude, d.displayDigits)
                         : FormatReal(magnitude, d.displayDigits);
  if (text.size() >= 15 && text.find_first_not_of('0') >= 15) text = "0";
  // Tested only for plane angles, so 1E16 elsewhere prints as a number.
  if (planeAngle && magnitude == kInfiniteTangent) text = "infinite";
  // The sign comes last because the text was made from the magnitude; a result of "0" gets none.
  if (value < 0 && text != "0") text.insert(0, "-");
  return text;
}

}  // namespace calc
