// Typing a value into the selected row of a conversion window.
#pragma once

#include <cstdint>
#include <string>

#include "calc/tables/table_screen.h"

namespace calc {

enum class TypingEnd { kEnter, kEsc, kLeft, kRight, kAltR, kAltS };

struct TypingRules {
  bool (*accepts)(int row, uint8_t key);  // characters that may be typed in a row
  int maxLength = 18;
  int clearWidth = 22;  // value field columns cleared when typing starts
};

// Starts with the key that began the typing; Backspace edits, Alt-C opens
// the calculator; ends with Enter, Esc (or a click), the arrows, Alt-R or
// Alt-S. The text is left in text.
TypingEnd TypeEntry(const TableScreen& t, uint8_t first, const TypingRules& rules,
                    std::string& text);

// The characters of a number: "+", "-", ".", digits and the exponent "E".
bool IsNumberStart(uint8_t key);
bool IsNumberKey(int row, uint8_t key);

}  // namespace calc
