/*
 * Reads numbers with a strict left-to-right scan that reports where the text stops being valid.
 * ParseNumber does the scan and hands strtod only a text rebuilt from the parts it accepted.
 * ParseNumberLenient completes a text first and turns faults into 0, while CheckExponent uses
 * ParseNumber on just the exponent digits to estimate the size of its operands.
 */
#include "calc/entry/number_parse.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace calc {
namespace {

constexpr long kMaxExponent = 4998;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Positions count from 1, which leaves 0 free to mean no fault.
ParsedNumber Fault(size_t index) { return {0.0, static_cast<int>(index) + 1}; }

// The effective exponent of one operand, or a failure.
struct OperandExponent {
  double exponent = 0;
  int errorPos = 0;
};

OperandExponent EffectiveExponent(std::string_view operand) {
  std::string text(operand);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.erase(0, 1);
  size_t e = text.find('E');
  // Without an "E" the exponent counts as 0, however many digits the operand has.
  if (e == std::string::npos) return {};
  int p = static_cast<int>(e) + 1;  // 1-based position of the "E"
  char sign = e + 1 < text.size() ? text[e + 1] : '\0';
  if (IsDigit(sign)) sign = '+';
  // An estimate of the digits before the point.
  size_t point = text.find('.');
  // One less than the digits before the point: "123.5E10" gives r = 2 and an effective exponent of
  // 12.
  int r = point != std::string::npos ? static_cast<int>(point) + 1 - 2 : p - 2;
  // A leading point makes r negative: ".5E10" has p = 3, so r = -1 and the result is 9.
  if (!text.empty() && text[0] == '.') r = 2 - p;
  // Five characters hold a sign and four digits; the rest is not read. A fault position counts
  // from the start of this piece, not of the operand.
  ParsedNumber exponent = ParseNumber(std::string_view(text).substr(e + 1, 5));
  OperandExponent result;
  result.errorPos = exponent.errorPos;
  result.exponent = (sign == '+' || sign == '-') ? r + exponent.value : exponent.value;
  return result;
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  std::string clean;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') clean += '-';
    ++i;
  }
  const size_t mantissaStart = i;
  std::string whole, fraction;
  while (i < n && IsDigit(text[i])) whole += text[i++];
  bool point = false;
  if (i < n && text[i] == '.') {
    point = true;
    ++i;
    while (i < n && IsDigit(text[i])) fraction += text[i++];
  }
  // A lone point passes this test and reads as 0.
  if (whole.empty() && fraction.empty() && !point) return Fault(mantissaStart);
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    const size_t ePos = i++;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    while (i < n && IsDigit(text[i])) {
      // Growth stops once the limit is passed, so the value stays below 50000 and a long run of
      // digits cannot overflow it.
      if (exponent <= kMaxExponent) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == digitsStart) return Fault(i);
    if (exponent > kMaxExponent) return Fault(ePos);
    if (negative) exponent = -exponent;
  }
  if (i < n) return Fault(i);
  clean += whole.empty() ? "0" : whole;
  clean += '.';
  clean += fraction.empty() ? "0" : fraction;
  clean += 'e';
  clean += std::to_string(exponent);
  double value = std::strtod(clean.c_str(), nullptr);
  // Catches values too large for a double, such as "1E400", whose exponent is within the limit.
  if (!std::isfinite(value)) return Fault(mantissaStart);
  if (value == 0) value = 0;  // no negative zero
  return {value, 0};
}

double ParseNumberLenient(std::string_view text) {
  if (text.empty()) return 0;
  std::string t(text);
  if (t[0] == '.') {
    t.insert(0, "0");
  } else if (t.size() >= 2 && t[0] == '-' && t[1] == '.') {
    t.insert(1, "0");
  }
  if (t.back() == '.') t.pop_back();
  ParsedNumber parsed = ParseNumber(t);
  return parsed.errorPos != 0 ? 0 : parsed.value;
}

// An empty operand has exponent 0 and passes, so a single operand can be checked with "" as the
// second.
ExponentCheck CheckExponent(std::string_view first, std::string_view second) {
  ExponentCheck check;
  const std::string_view operands[2] = {first, second};
  for (int k = 0; k < 2; ++k) {
    OperandExponent operand = EffectiveExponent(operands[k]);
    if (operand.errorPos != 0) {
      check.failed = true;
      // Both operands are examined, but the first fault position is the one kept.
      if (check.errorPos == 0) check.errorPos = operand.errorPos;
    }
    if (std::fabs(operand.exponent) > 300) check.failed = true;
    (k == 0 ? check.e1 : check.e2) = operand.exponent;
  }
  return check;
}

}  // namespace calc
