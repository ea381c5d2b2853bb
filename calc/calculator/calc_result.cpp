/*
 * Turns a result text of the evaluator into the short form for the display line. The sign comes
 * from the first character, the digits and exponent from the absolute value, and the size of the
 * exponent decides between exponent and plain form.
 */
#include <cmath>

#include "calc/calculator/expression.h"
#include "calc/entry/digit_text.h"
#include "calc/entry/number_format.h"
#include "calc/entry/number_parse.h"

namespace calc {

std::string FormatCalcResult(std::string_view text) {
  if (text.empty()) return "0";
  const char sign = text[0];
  const double x = std::fabs(ParseNumber(text).value);
  if (x == 0) return "0";
  const ScientificParts parts = SplitScientific(x, 13);
  const char s = parts.sign;
  const int exponent = parts.exponent;
  // The extra zeros keep the substr calls below in range: with exponent 13 the whole part alone
  // takes 14 digits.
  const std::string digits = parts.digits + std::string(14, '0');
  std::string shown;
  if (exponent >= 14) {
    shown = TrimMantissa(digits.substr(0, 1) + "." + digits.substr(1, 13)) + "E" + s +
            parts.exponentText;
  } else {
    const size_t places = static_cast<size_t>(exponent);
    if (s == '+') {
      shown = TrimNumber(digits.substr(0, places + 1) + "." + digits.substr(places + 1));
      if (x > 1E12) shown = shown.substr(0, 14);
    } else if (x < 1E-12) {
      shown = TrimMantissa(digits.substr(0, 1) + "." + digits.substr(1, 9)) + "E" + s +
              parts.exponentText;
    } else {
      // 0.05 has exponent 2, so one zero goes before its digit: ".05".
      shown = "." + std::string(places > 1 ? places - 1 : 0, '0') + StripTrailing(digits, '0');
      shown = TrimNumber(shown.substr(0, 14));
    }
  }
  if (!shown.empty() && shown[0] == '.') shown.insert(0, "0");
  if (shown.size() >= 14 && shown.find_first_not_of('0') >= 14) shown = "0";
  if (sign == '-' && shown != "0") shown.insert(0, "-");
  return shown;
}

}  // namespace calc
