// The red Yes/No questions of rename and delete: three centred rows in a
// window over rows 10 to 14, answered by "Y" or "N" (either case), Esc, the
// right button, or a click on the answer's letters on row 13.
#pragma once

#include <cstdint>
#include <string>

namespace filemgr {

struct YesNoQuestion {
  std::string row11;  // shortened when too long
  uint8_t row11Colour = 15;
  std::string row12;
  uint8_t row12Colour = 14;
  std::string row13;  // ends in "Yes  No"
  int yesCol = 0;     // where "Yes" and "No" stand once row13 is centred
  int noCol = 0;
  bool beep = true;
};

// True for Yes. The mouse pointer moves onto "No" first.
bool AskYesNo(const YesNoQuestion& question);

}  // namespace filemgr
