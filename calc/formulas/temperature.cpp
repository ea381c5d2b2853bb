#include "calc/entry/number_format.h"
#include "calc/formulas/formula_categories.h"

namespace calc {
namespace {

enum TemperatureRow { kFahrenheit = 1, kCelsius, kKelvin, kReaumur, kRankine };

// t + c, but exactly 0 when t equals -c to 15 significant digits, so that
// rounding noise does not show at the zero points of the scales.
double AddSnapped(double t, double c) { return FormatE23(t) == FormatE23(-c) ? 0 : t + c; }

}  // namespace

void ConvertTemperature(TableScreen& t, double x, bool compute) {
  static const char* const kNames[] = {"", "Fahrenheit", "Celsius", "Kelvin", "Reaumur", "Rankine"};
  t.unitCount = 5;
  for (int i = 1; i <= 5; ++i) t.unitNames[i] = kNames[i];
  if (!compute) return;
  double f = x;
  switch (t.selectedRow) {
    case kCelsius:
      f = AddSnapped(9 * x / 5, 32);
      break;
    case kKelvin:
      f = AddSnapped((x - 273.15) * 9 / 5, 32);
      break;
    case kReaumur:
      f = AddSnapped(9 * x / 4, 32);
      break;
    case kRankine:
      f = AddSnapped(x, -459.67);
      break;
    default:
      break;
  }
  double* v = t.values;
  v[kFahrenheit] = f;
  v[kCelsius] = (f - 32) * 5 / 9;
  v[kKelvin] = AddSnapped((f - 32) * 5 / 9, 273.15);
  v[kReaumur] = (f - 32) * 4 / 9;
  v[kRankine] = AddSnapped(f, 459.67);
  v[t.selectedRow] = x;
}

}  // namespace calc
