/*
 * Fills a number and its two logarithms from whichever of the three was entered, going through the
 * number N in long double.
 */
#include <cmath>

#include "calc/formulas/formula_categories.h"

namespace calc {

void ConvertLogarithms(TableScreen& t, double x, bool compute) {
  t.unitCount = 3;
  t.unitNames[1] = "number value (N)";
  t.unitNames[2] = "common logarithms";
  t.unitNames[3] = "natural logarithms";
  if (!compute) return;
  const long double ln10 = std::log(10.0L);
  long double n = 0;
  switch (t.selectedRow) {
    case 2:
      // 10^x is formed as e^(x * ln 10): x = 2 gives N = 100 and a natural logarithm of about
      // 4.605.
      n = std::exp(x * ln10);
      t.values[1] = static_cast<double>(n);
      t.values[2] = x;
      t.values[3] = static_cast<double>(std::log(n));
      break;
    case 3:
      n = std::exp(static_cast<long double>(x));
      t.values[1] = static_cast<double>(n);
      t.values[2] = static_cast<double>(std::log(n) / ln10);
      t.values[3] = x;
      break;
    default:
      // A negative number is taken by its magnitude, so -100 shows N = 100 and a common logarithm
      // of 2.
      n = std::fabs(static_cast<long double>(x));
      t.values[1] = static_cast<double>(n);
      t.values[2] = static_cast<double>(std::log(n) / ln10);
      t.values[3] = static_cast<double>(std::log(n));
      break;
  }
}

}  // namespace calc
