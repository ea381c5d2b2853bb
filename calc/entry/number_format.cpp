/*
 * Formats doubles as text in a fixed-width exponent form, with fixed decimals, or in the
 * Scientific and Real displays. FormatReal takes its digits from SplitScientific, which cuts up
 * the text of FormatScientific, so a change to that layout must be matched in the splitter.
 * RoundDigits then rounds on the digit characters, and FormatReal places the point.
 */
#include "calc/entry/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/entry/digit_text.h"

namespace calc {
namespace {

std::string FormatFixedLong(long double x, int d) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", d, x);
  return buffer;
}

bool StartsWithTen(const std::string& s) {
  return s.size() >= 2 && s[0] == '1' && s[1] == '0' && (s.size() == 2 || s[2] == '.');
}

}  // namespace

std::string FormatE23(double x) {
  // These texts have four characters, not the usual 23.
  if (std::isnan(x)) return " NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : " INF";
  if (x == 0) x = 0;  // no negative zero
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.14E", x);
  std::string s(buffer);
  size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  int exponent = std::atoi(s.c_str() + e + 1);
  if (mantissa[0] != '-') mantissa.insert(0, " ");
  char tail[16];
  // The exponent is rebuilt because printf writes at least two digits and this form needs four:
  // -1234.5 gives "-1.23450000000000E+0003".
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + tail;
}

std::string FormatFixed(double x, int d) {
  // The first call only measures; the buffer then needs one more character for the terminator,
  // which the resize drops.
  int length = std::snprintf(nullptr, 0, "%.*f", d, x);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", d, x);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string FormatScientific(double x, int d) {
  if (x == 0) return "0";
  if (!std::isfinite(x)) return std::isnan(x) ? "NAN" : "INF";
  long double m = std::fabs(static_cast<long double>(x));
  int e = 0;
  char sign;
  if (std::fabs(x) > 1) {
    sign = '+';
    // For 1234.5 three divisions leave 1.2345 and e = 3. Here e is a magnitude, with its sign kept
    // apart.
    while (m > 9.999999999L) {
      m /= 10;
      ++e;
    }
  } else {
    sign = '-';
    while (m < 0.999999999L) {
      m *= 10;
      ++e;
    }
  }
  // The loops' thresholds can leave m just below 1; such a mantissa would be
  // written with a leading zero digit, so it gets its first digit back here.
  if (m < 1) {
    // For example, 9.9999999995 is divided once to 0.99999999995 and goes back to 9.9999999995
    // with e = 0.
    m *= 10;
    e += sign == '+' ? -1 : 1;
  }
  // An x of exactly 1 takes the lower branch with e = 0 and would otherwise show "E-00".
  if (e == 0) sign = '+';
  std::string s = FormatFixedLong(m, d);
  // Rounding can lift the mantissa to ten: 9.99996 with d = 4 prints as "10.0000" and becomes
  // "1.0000 E+01".
  if (StartsWithTen(s)) {
    s = s.substr(0, 1) + (d > 0 ? "." + std::string(static_cast<size_t>(d), '0') : "");
    e += sign == '+' ? 1 : -1;
    if (e == 0) sign = '+';
  }
  std::string text = s + " E" + sign;
  if (e < 10) text += '0';
  return text + std::to_string(e);
}

ScientificParts SplitScientific(double x, int d) {
  // Digits and exponent come from one text, so that they always agree.
  const std::string text = FormatScientific(x, d);
  ScientificParts parts{"", '+', 0, ""};
  const size_t e = text.find(" E");
  // "0", "NAN" and "INF" have no exponent part and return with empty digits.
  if (e == std::string::npos || e + 2 >= text.size()) return parts;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') parts.digits += text[i];
  parts.sign = text[e + 2];
  parts.exponentText = StripLeading(text.substr(e + 3), '0');
  if (parts.exponentText.size() == 1) parts.exponentText.insert(0, "0");
  parts.exponent = parts.exponentText.empty() ? 0 : std::atoi(parts.exponentText.c_str());
  return parts;
}

std::string RoundDigits(std::string_view digits) {
  const size_t length = digits.size();
  // For 1234567 the halves are "123" and "4567"; adding 5 gives "4572", and dropping the last
  // digit leaves "123457".
  const size_t a = length / 2, b = length - a;
  std::string p1(digits.substr(0, a)), p2(digits.substr(a));
  if (p2.empty()) return p1;
  if (p2.back() != '0') {
    // A leading "1" keeps the leading zeros of p2 through the addition.
    bool leadingZero = p2[0] == '0';
    std::string sum = AddSmall(leadingZero ? "1" + p2 : p2, 5);
    if (leadingZero) sum.erase(0, 1);
    p2 = sum;
  }
  // The lower half overflowed, so 1 moves into the upper half: 1239996 gives "124" and "000". An
  // upper half of all nines grows too and is marked with "0".
  if (p2.size() > b) {
    std::string up = AddSmall(p1, 1);
    p1 = up.size() > a ? "0" : up;
    p2 = p2.substr(1, b - 1);
  } else {
    p2.pop_back();
  }
  if (p1 == "0") return "1";
  if (p2.empty()) return StripTrailing(p1, '0');
  return p1 + p2;
}

std::string FormatReal(double x, int d) {
  if (x == 0) return "0";
  if (!std::isfinite(x)) return std::isnan(x) ? "NAN" : "INF";
  const ScientificParts parts = SplitScientific(x, 14);
  char s = parts.sign;
  int e = parts.exponent;
  std::string xText = parts.exponentText;
  // One digit more than will be shown, because RoundDigits uses up the last one.
  std::string r = RoundDigits(std::string_view(parts.digits).substr(0, static_cast<size_t>(d) + 1));
  // With d = 4, 999.99 has the digits 99999, which round to "1"; e goes from 2 to 3 and the result
  // is 1000.
  if (r == "1") {
    if (e == 1 && s == '-') {
      s = '+';
      e = 0;
    } else {
      e += s == '+' ? 1 : -1;
    }
    xText = std::to_string(e);
    r = "1" + std::string(static_cast<size_t>(d > 1 ? d - 1 : 0), '0');
  }
  // The padding lets the cuts below reach past the rounded digits, up to e = 14.
  r += std::string(15, '0');
  std::string text;
  if (e >= 15) {
    text = TrimMantissa(r.substr(0, 1) + "." + r.substr(1, 14)) + " E" + s + xText;
  } else if (s == '+') {
    text = TrimNumber(r.substr(0, static_cast<size_t>(e) + 1) + "." +
                      r.substr(static_cast<size_t>(e) + 1));
    // At most 14 characters, but never fewer than the digits before the point.
    if (x > 1E12) text = text.substr(0, std::max<size_t>(14, static_cast<size_t>(e) + 1));
  } else if (x < 1E-12) {
    text = TrimMantissa(r.substr(0, 1) + "." + r.substr(1, 13)) + " E-" + xText;
  } else {
    // For 0.00123, e is 3, so two zeros go between the point and "123".
    text = "." + std::string(static_cast<size_t>(e > 1 ? e - 1 : 0), '0') + StripTrailing(r, '0');
    text = TrimNumber(text.substr(0, 15));
  }
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return text;
}

}  // namespace calc
