/*
 * Checks the categories whose rows follow formulas instead of fixed factors: temperature, humidity
 * index, logarithms, plane angle and frequency. Computed converts one entry on a fresh table
 * without any screen, and Shown formats a row as the user would see it. Where a test compares the
 * raw value instead, the result has to be exactly zero, which rounded text could not prove.
 * FormulaLimits judges an entry alone, while CheckTableEntry also refuses one that another row
 * cannot hold.
 */
#include "calc/formulas/formula_categories.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/tables/unit_tables.h"

namespace calc {
namespace {

// The new table means that nothing remembered from an earlier entry can affect the result.
TableScreen Computed(int category, int row, double x) {
  TableScreen t;
  t.category = category;
  t.selectedRow = row;
  ConvertFormula(t, x, true);
  return t;
}

std::string Shown(const TableScreen& t, int row) {
  return RowValueText(t.values[row], DisplaySettings(), t.category == kPlaneAngle);
}

TEST(Temperature, ConvertsThroughFahrenheit) {
  TableScreen t = Computed(kTemperature, 1, 32);
  EXPECT_EQ(Shown(t, 2), "0");
  EXPECT_EQ(Shown(t, 3), "273.15");
  EXPECT_EQ(Shown(t, 4), "0");
  EXPECT_EQ(Shown(t, 5), "491.67");
  EXPECT_EQ(Computed(kTemperature, 1, -459.67).values[5], 0);
  EXPECT_EQ(Shown(Computed(kTemperature, 2, -40), 1), "-40");
  EXPECT_EQ(Shown(Computed(kTemperature, 2, 100), 1), "212");
  TableScreen absolute = Computed(kTemperature, 3, 0);
  EXPECT_EQ(absolute.values[5], 0);
  EXPECT_EQ(Shown(absolute, 1), "-459.67");
  EXPECT_EQ(Shown(absolute, 2), "-273.15");
  // The plain formula leaves about -4E-14 here, so such a remainder has to be set to exactly 0.
  EXPECT_EQ(Computed(kTemperature, 2, -17.7777777777778).values[1], 0);
  EXPECT_EQ(Computed(kTemperature, 5, 459.67).values[1], 0);
}

TEST(HumidityIndex, RemembersTheOtherValue) {
  TableScreen t;
  t.category = kTemperatureHumidity;
  t.selectedRow = 1;
  // Both entries go into the same table: the index in row 3 needs the temperature from this call
  // together with the humidity from the next.
  ConvertFormula(t, 80, true);
  t.selectedRow = 2;
  ConvertFormula(t, 50, true);
  EXPECT_EQ(Shown(t, 3), "67");
  EXPECT_EQ(t.rememberedTemperature, 80);
  EXPECT_EQ(t.rememberedHumidity, 50);
  t.selectedRow = 3;
  // Row 3 is only a result, so entering 999 there must leave the index as it was.
  ConvertFormula(t, 999, true);
  EXPECT_EQ(Shown(t, 3), "67");
  EXPECT_EQ(t.unitNames[1],
            "temperature \xF8"
            "F");
}

TEST(Logarithms, EachRowGivesTheOthers) {
  // Row 1 takes the size of the number without its sign, so -1000 becomes 1000 and has the
  // logarithm 3.
  TableScreen n = Computed(kLogarithms, 1, -1000);
  EXPECT_EQ(Shown(n, 1), "1000");
  EXPECT_EQ(Shown(n, 2), "3");
  EXPECT_EQ(Shown(n, 3), "6.9077552789821");
  EXPECT_EQ(Shown(Computed(kLogarithms, 2, 2), 1), "100");
  EXPECT_EQ(Shown(Computed(kLogarithms, 3, 1), 1), "2.7182818284591");
  EXPECT_EQ(FormulaLimits(kLogarithms, 2, 0), EntryVerdict::kIllegal);
  EXPECT_EQ(FormulaLimits(kLogarithms, 2, 301), EntryVerdict::kOutOfRange);
  // The natural logarithm of 1E300 is about 690.8, so this limit sits close to the one for row 2.
  EXPECT_EQ(FormulaLimits(kLogarithms, 3, 692), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kLogarithms, 3, 691), EntryVerdict::kAccepted);
}

TEST(PlaneAngle, QuarterTurnsAreExact) {
  // In floating point the cosine of a right angle comes out near 6E-17. It must be forced to 0, or
  // the tangent would be a huge finite number.
  TableScreen right = Computed(kPlaneAngle, 1, 90);
  EXPECT_EQ(Shown(right, 8), "infinite");
  EXPECT_EQ(Shown(right, 7), "0");
  EXPECT_EQ(Shown(right, 6), "1");
  EXPECT_EQ(Shown(right, 2), "1.5707963267949");
  EXPECT_EQ(Shown(right, 3), "100");
  EXPECT_EQ(Shown(right, 4), "5400");
  EXPECT_EQ(Shown(right, 5), "324000");
  TableScreen half = Computed(kPlaneAngle, 1, 180);
  EXPECT_EQ(half.values[6], 0);
  EXPECT_EQ(half.values[8], 0);
  EXPECT_EQ(Shown(half, 9), "2");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 6, 1), 1), "90");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 6, 1), 8), "infinite");
  // Angles found from a function value lie from 0 up to a full turn, so a sine of -1 gives 270 and
  // not -90.
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 6, -1), 1), "270");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 7, -1), 1), "180");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 8, -1), 1), "315");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 8, 1), 1), "45");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 9, 2), 1), "180");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 10, 2), 1), "270");
  EXPECT_EQ(Shown(Computed(kPlaneAngle, 6, 0.5), 1), "30");
}

TEST(PlaneAngle, ANegativeCosineLiesInTheSecondQuarter) {
  // The sine alone cannot tell 60 from 120 degrees, so the sign of the cosine has to pick the
  // quarter. Row 9 holds 1 minus the cosine, so 1.5 leads to the same angle.
  TableScreen t = Computed(kPlaneAngle, 7, -0.5);
  EXPECT_EQ(Shown(t, 1), "120");
  EXPECT_EQ(Shown(t, 6), "0.86602540378444");
  TableScreen v = Computed(kPlaneAngle, 9, 1.5);
  EXPECT_EQ(Shown(v, 1), "120");
  EXPECT_EQ(Shown(v, 10), "0.13397459621556");
}

TEST(PlaneAngle, HugeTangentsKeepTheirSine) {
  // Squaring 1E200 overflows a double, so a sine worked out through the squared tangent would be
  // lost.
  TableScreen t = Computed(kPlaneAngle, 8, 1E200);
  EXPECT_EQ(Shown(t, 6), "1");
  EXPECT_EQ(Shown(t, 7), "0");
  EXPECT_EQ(Shown(t, 1), "90");
}

TEST(PlaneAngle, Limits) {
  // The angle rows allow one full turn either way: 360 degrees, about 6.283 radians, 400, 21600 or
  // 1296000. The tangent in row 8 has no such small bound.
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 1, 361), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 1, -360), EntryVerdict::kAccepted);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 2, 6.3), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 3, 401), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 4, 21601), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 5, 1296001), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 6, 1.01), EntryVerdict::kOutOfRange);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 8, 1E300), EntryVerdict::kAccepted);
  EXPECT_EQ(FormulaLimits(kPlaneAngle, 10, 2.01), EntryVerdict::kOutOfRange);
}

TEST(Frequency, WavelengthAndPeriod) {
  TableScreen t = Computed(kFrequency, 7, 1);
  EXPECT_EQ(Shown(t, 5), "300000000");
  EXPECT_EQ(Shown(t, 2), "0.3");
  EXPECT_EQ(Shown(t, 6), "0.001");
  EXPECT_EQ(Shown(t, 11), "3.2808398950131");
  EXPECT_EQ(Shown(t, 12), "39.370078740158");
  // One metre is 0.000621371192237 miles; the last digit is cut, not rounded.
  EXPECT_EQ(Shown(t, 10), "0.00062137119223");
  TableScreen hz = Computed(kFrequency, 5, 1000);
  EXPECT_EQ(Shown(hz, 13), "0.001");
  EXPECT_EQ(Shown(hz, 14), "1");
  EXPECT_EQ(Shown(hz, 4), "1");
  // Zero is refused because the wavelength and the period divide by the frequency.
  EXPECT_EQ(FormulaLimits(kFrequency, 1, 0), EntryVerdict::kIllegal);
  EXPECT_EQ(FormulaLimits(kFrequency, 1, 1E101), EntryVerdict::kOutOfRange);
}

TEST(FormulaEntries, RowsBeyondADoubleAreOutOfRange) {
  TableScreen t;
  t.category = kFrequency;
  t.selectedRow = 5;
  ConvertFormula(t, 0, false);
  // The wavelength would be 3E+8 / 1E-300 = 3E+308, more than a double holds. With 1E-290 it is
  // 3E+298 and fits.
  EXPECT_EQ(CheckTableEntry(t, "1E-300").verdict, EntryVerdict::kOutOfRange);
  EXPECT_EQ(CheckTableEntry(t, "1E-290").verdict, EntryVerdict::kAccepted);
  t.category = kLogarithms;
  t.selectedRow = 2;
  // Here the other end fails: 10 to the power of -400 is too small for a double and would turn
  // into 0, as would e to the power of -800 below.
  EXPECT_EQ(CheckTableEntry(t, "-400").verdict, EntryVerdict::kOutOfRange);
  EXPECT_EQ(CheckTableEntry(t, "-300").verdict, EntryVerdict::kAccepted);
  t.selectedRow = 3;
  EXPECT_EQ(CheckTableEntry(t, "-800").verdict, EntryVerdict::kOutOfRange);
}

}  // namespace
}  // namespace calc
