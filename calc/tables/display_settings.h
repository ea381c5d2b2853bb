// The display mode of a conversion screen and how one row shows its value.
#pragma once

#include <string>

namespace calc {

enum class DisplayMode { kReal, kScientific };

struct DisplaySettings {
  DisplayMode mode = DisplayMode::kReal;
  int displayDigits = 15;  // Real 2 to 15, Scientific 2 to 13
};

void ChooseReal(DisplaySettings& d);        // 15 digits
void ChooseScientific(DisplaySettings& d);  // 4 digits
// One digit more or fewer, within the mode's bounds.
void StepDigits(DisplaySettings& d, int step);

// The text of a value in a row: its magnitude in the current mode, "-" in
// front of a negative value; in PLANE ANGLE the marker 1E16 is "infinite".
std::string RowValueText(double value, const DisplaySettings& d, bool planeAngle);

}  // namespace calc
