// The fixed-layout fields of the time and date windows: each position takes
// only what belongs there (digits, its separator, a or p), the text is
// checked after every key, and Enter on an invalid text beeps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace utility {

struct ClockFieldSetup {
  int col = 0, row = 0;
  uint8_t fg = 0, bg = 0;
  // What each position takes: 'd' a digit, 'h' the half of the day (A, P,
  // a or p), any other character itself ("dd:dd:ddh", "dd/dd/dddd").
  std::string layout;
  std::function<bool(const std::string&)> valid;
};

// The field of the time and date windows: column 42 of row 12, light cyan on
// light grey.
ClockFieldSetup WindowClockField(const std::string& layout,
                                 std::function<bool(const std::string&)> valid);

// Edits `text` (as long as the layout). True when it ends with Enter on a
// valid text that was typed into; false for Esc, a right click, or Enter on
// an untouched text.
bool EditClockField(std::string& text, const ClockFieldSetup& setup);

}  // namespace utility
