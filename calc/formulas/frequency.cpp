/*
 * Converts between frequency, wavelength and period by way of one value in hertz. The entry is
 * first turned into f according to the selected row, then the rows are filled from f. Wavelengths
 * and periods are k / f, which is its own inverse, so one table of constants serves both
 * directions.
 */
#include "calc/formulas/formula_categories.h"

namespace calc {
namespace {

// Rows 6 to 17: a wavelength (3E8 m/s in the row's unit) or a period (1 s in
// the row's unit), both k / f for a frequency f in hertz.
constexpr double kPerHertz[18] = {0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  3E5,
                                  3E8,
                                  3E10,
                                  3E11,
                                  186411.3576712002,
                                  984251968.503937,
                                  11811023622.047244,
                                  1,
                                  1E3,
                                  1E6,
                                  1E9,
                                  1E12};

// Rows 1 to 4: terahertz to kilohertz in hertz.
constexpr double kHertzPer[5] = {0, 1E12, 1E9, 1E6, 1E3};

}  // namespace

void ConvertFrequency(TableScreen& t, double x, bool compute) {
  static const char* const kNames[] = {"",
                                       "frequency in terahertz",
                                       "frequency in gegahertz",
                                       "frequency in megahertz",
                                       "frequency in kilohertz",
                                       "frequency in hertz",
                                       "wavelength in kilometers",
                                       "wavelength in meters",
                                       "wavelength in centimeters",
                                       "wavelength in millimeters",
                                       "wavelength in miles",
                                       "wavelength in feet",
                                       "wavelength in inches",
                                       "time in sec",
                                       "time in millisec",
                                       "time in microsec",
                                       "time in nanosec",
                                       "time in picosec"};
  t.unitCount = 17;
  for (int i = 1; i <= 17; ++i) t.unitNames[i] = kNames[i];
  // The names and count are already set here, which is enough to draw the screen before there is
  // an entry.
  if (!compute) return;
  const int s = t.selectedRow;
  // Row 5 is hertz itself, so f stays as entered.
  long double f = x;
  if (s >= 1 && s <= 4) f = x * static_cast<long double>(kHertzPer[s]);
  // For 100 in row 7 (meters), f = 3E8 / 100 = 3E6 Hz; row 3 then gets 3 and row 8 gets 3E10 / 3E6
  // = 10000. A zero here would make f infinite, which is why FormulaLimits calls it illegal.
  if (s >= 6 && s <= 17) f = kPerHertz[s] / static_cast<long double>(x);
  for (int i = 1; i <= 4; ++i) t.values[i] = static_cast<double>(f / kHertzPer[i]);
  t.values[5] = static_cast<double>(f);
  // The selected row is worked out again from f as well, not copied from x; the long double f
  // keeps that round trip close.
  for (int i = 6; i <= 17; ++i) t.values[i] = static_cast<double>(kPerHertz[i] / f);
}

}  // namespace calc
