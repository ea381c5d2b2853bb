// Reading typed numbers: the strict reader, the forgiving one used for stored
// factors, and the exponent guard that keeps every value the program works
// with inside the range it can display.
#pragma once

#include <string_view>

namespace calc {

struct ParsedNumber {
  double value;  // 0 on error
  int errorPos;  // 0 when the whole text is a number, else the 1-based position of the fault
};

// Leading blanks, an optional sign, digits with an optional point (at least a
// digit or the point), an optional exponent of -4998 to 4998; nothing after.
ParsedNumber ParseNumber(std::string_view text);

// An empty text is 0; ".5", "-.5" and "5." are completed; any error gives 0.
double ParseNumberLenient(std::string_view text);

struct ExponentCheck {
  double e1 = 0, e2 = 0;  // effective exponents of the two operands
  bool failed = false;    // an exponent did not read, or one lies beyond +-300
  int errorPos = 0;       // where the exponent text of an operand stopped reading
};

// The guard for one or two operand texts; only an upper-case "E" counts.
ExponentCheck CheckExponent(std::string_view first, std::string_view second);

}  // namespace calc
