#include <cmath>

#include "calc/calculator/expression.h"
#include "calc/entry/number_format.h"
#include "calc/entry/number_parse.h"

namespace calc {
namespace {

constexpr long double kExponentLimit = 300;
constexpr long double kLogLimit = 691;

// A missing operand is 0; a text that is there but is not a number fails.
bool OperandValue(std::string_view text, long double& value) {
  value = 0;
  if (text.empty()) return true;
  ParsedNumber number = ParseNumber(text);
  value = number.value;
  return number.errorPos == 0;
}

// A power of a negative base is real only for a whole exponent, and its sign
// follows the exponent's parity.
bool SignedPower(long double base, long double exponent, long double& power) {
  if (base >= 0) return true;
  if (std::floor(exponent) != exponent) return false;
  if (std::fabs(std::fmod(exponent, 2.0L)) == 1) power = -power;
  return true;
}

bool Compute(char op, long double a, long double b, const ExponentCheck& e, long double& r) {
  switch (op) {
    case '^': {
      if (std::fabs(e.e1 * e.e2) > kExponentLimit || a == 0) return false;
      long double logPower = std::log(std::fabs(a)) * b;
      if (std::fabs(logPower) > kLogLimit) return false;
      r = std::exp(logPower);
      return SignedPower(a, b, r);
    }
    case 'R':
    case 'r': {
      if (e.e1 != 0 && std::fabs(e.e2 / e.e1) > kExponentLimit) return false;
      if (a == 0 || b <= 0) return false;
      long double logRoot = std::log(b) / a;
      if (std::fabs(logRoot) > kLogLimit) return false;
      r = std::exp(logRoot);
      return true;
    }
    case '/':
      if (std::fabs(e.e1 - e.e2) > kExponentLimit || b == 0) return false;
      r = a / b;
      return true;
    case '*':
      if (std::fabs(e.e1 + e.e2) > kExponentLimit) return false;
      r = a * b;
      return true;
    case '+':
      r = a + b;
      return true;
    default:
      return false;
  }
}

}  // namespace

Operation ApplyOperator(char op, std::string_view a, std::string_view b) {
  Operation failed{"", true};
  ExponentCheck exponents = CheckExponent(a, b);
  if (exponents.failed) return failed;
  long double x = 0, y = 0, r = 0;
  if (!OperandValue(a, x) || !OperandValue(b, y)) return failed;
  if (!Compute(op, x, y, exponents, r)) return failed;
  double result = static_cast<double>(r);
  if (!std::isfinite(result)) return failed;
  // The blank that FormatE23 writes for a non-negative number becomes "+".
  std::string word = FormatE23(result);
  word[0] = word[0] == '-' ? '-' : '+';
  return {word, false};
}

}  // namespace calc
