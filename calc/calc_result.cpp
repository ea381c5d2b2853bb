/*
 * Turns the text of a number into the form a result is shown in: plain decimals for middling
 * sizes, mantissa and exponent for very large or small ones. The size is formatted without its
 * sign, split into digits and exponent, laid out by the exponent and trimmed, and a minus is put
 * back last.
 */
#include <cmath>

#include "calc/digit_text.h"
#include "calc/expression.h"
#include "calc/number_format.h"
#include "calc/number_parse.h"

namespace calc {
namespace {

// Trailing zeros off; a text left ending in the point gets one zero back.
std::string TrimMantissa(std::string s) {
  s = StripTrailing(s, '0');
  if (!s.empty() && s.back() == '.') s += '0';
  return s;
}

// The point stops the first strip, so 100.000 gives 100, not 1.
std::string TrimNumber(const std::string& s) { return StripTrailing(StripTrailing(s, '0'), '.'); }

}  // namespace

std::string FormatCalcResult(std::string_view text) {
  if (text.empty()) return "0";
  // A minus counts only as the very first character.
  const char sign = text[0];
  const double x = std::fabs(ParseNumber(text).value);
  if (x == 0) return "0";
  std::string a = FormatScientific(x, 13).substr(0, 15);
  std::string scientific = FormatScientific(x, 14);
  size_t e = scientific.find('E');
  const char s = scientific[e + 1];
  std::string xText = StripLeading(scientific.substr(e + 2), '0');
  if (xText.size() == 1) xText.insert(0, "0");
  const int exponent = xText.empty() ? 0 : std::stoi(xText);
  a += std::string(14, '0');
  std::string shown;
  if (exponent >= 14) {
    shown = TrimMantissa(a.substr(0, 15)) + "E" + s + xText;
  } else {
    std::string digits = a.substr(0, 1) + a.substr(2);
    const size_t places = static_cast<size_t>(exponent);
    if (s == '+') {
      // 1.5E+02 has exponent 2, so three digits go before the point: 150.
      shown = TrimNumber(digits.substr(0, places + 1) + "." + digits.substr(places + 1));
      if (x > 1E12) shown = shown.substr(0, 14);
    } else if (x < 1E-12) {
      shown = TrimMantissa(digits.substr(0, 1) + "." + digits.substr(1, 9)) + "E" + s + xText;
    } else {
      // 5E-02 has exponent 2, so one zero comes before the 5: .05.
      shown = "." + std::string(places > 1 ? places - 1 : 0, '0') + StripTrailing(digits, '0');
      // Keeps the point and 13 decimals, cut off without rounding.
      shown = TrimNumber(shown.substr(0, 14));
    }
  }
  if (!shown.empty() && shown[0] == '.') shown.insert(0, "0");
  if (shown.size() >= 14 && shown.find_first_not_of('0') >= 14) shown = "0";
  if (sign == '-' && shown != "0") shown.insert(0, "-");
  return shown;
}

}  // namespace calc
