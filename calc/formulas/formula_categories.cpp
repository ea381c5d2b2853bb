/*
 * Dispatches the formula categories by number: ConvertFormula picks the converter, and
 * FormulaLimits judges an entry by category and row. Other category numbers do nothing in the
 * first and are accepted by the second.
 */
#include "calc/formulas/formula_categories.h"

#include <cmath>

#include "calc/tables/unit_tables.h"

namespace calc {

void ConvertFormula(TableScreen& t, double x, bool compute) {
  switch (t.category) {
    case kTemperature:
      ConvertTemperature(t, x, compute);
      break;
    case kTemperatureHumidity:
      ConvertHumidityIndex(t, x, compute);
      break;
    case kLogarithms:
      ConvertLogarithms(t, x, compute);
      break;
    case kPlaneAngle:
      ConvertAngle(t, x, compute);
      break;
    case kFrequency:
      ConvertFrequency(t, x, compute);
      break;
    default:
      break;
  }
}

EntryVerdict FormulaLimits(int category, int row, double x) {
  switch (category) {
    case kLogarithms:
      if (x == 0) return EntryVerdict::kIllegal;
      // Both bounds mean nearly the same number, since 300 * ln 10 is about 690.8; they keep N
      // within the range of a double.
      if ((row == 2 && x > 300) || (row == 3 && x > 691)) return EntryVerdict::kOutOfRange;
      return EntryVerdict::kAccepted;
    case kFrequency:
      // ConvertFrequency divides by the entry or by the hertz made from it.
      if (x == 0) return EntryVerdict::kIllegal;
      return x > 1E100 ? EntryVerdict::kOutOfRange : EntryVerdict::kAccepted;
    case kPlaneAngle: {
      // Rows: degrees, radians, grads, arcmin, arcsec, sine, cosine, tangent,
      // versine, coversine; the tangent has no limit.
      static const double kLimits[11] = {0, 360, 6.283185307179586, 400, 21600, 1296000, 1, 1, -1,
                                         2, 2};
      // The -1 of the tangent row marks it as unlimited. Others compare the magnitude, so -360
      // degrees passes.
      if (row < 1 || row > 10 || kLimits[row] < 0) return EntryVerdict::kAccepted;
      return std::fabs(x) > kLimits[row] ? EntryVerdict::kOutOfRange : EntryVerdict::kAccepted;
    }
    default:
      return EntryVerdict::kAccepted;
  }
}

}  // namespace calc
