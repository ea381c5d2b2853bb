// Writing numbers: the 23-character exponent form that the calculator keeps
// its intermediate results in, fixed-point text, and the two display modes
// of the conversion screens (Scientific and Real) with their rounding.
#pragma once

#include <string>
#include <string_view>

namespace calc {

// Blank or "-", d.dddddddddddddd, "E", exponent sign and 4 digits: 15
// significant digits in 23 characters.
std::string FormatE23(double x);

// x with exactly d decimals, rounded to nearest.
std::string FormatFixed(double x, int d);

// "1.2346 E+03" for d = 4; "0" for zero.
std::string FormatScientific(double x, int d);

// x > 0 rounded to d + 1 significant digits, as FormatScientific writes it:
// the digits without the point and the exponent that goes with them (a
// rounding that reaches ten moves the exponent too).
struct ScientificParts {
  std::string digits;        // d + 1 digits, the first not 0
  char sign;                 // of the exponent; "+" for 0
  int exponent;              // its magnitude
  std::string exponentText;  // leading zeros removed, a single digit padded to two
};
ScientificParts SplitScientific(double x, int d);

// The Real display of x >= 0 with d significant digits (at most 14 shown).
std::string FormatReal(double x, int d);

// A digit string rounded by its last digit: 1234567 gives 123457; a carry
// through all nines gives "1".
std::string RoundDigits(std::string_view digits);

}  // namespace calc
