#include "calc/tables/unit_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "calc/entry/number_parse.h"

namespace calc {
namespace {

double Factor(int category, const char* unit) {
  const CategoryInfo& info = CategoryOf(category);
  for (int i = 0; i < info.units; ++i) {
    const UnitRecord& r = kUnitRecords[info.firstUnit + i];
    if (std::strcmp(r.name, unit) == 0) return ParseNumberLenient(r.factor);
  }
  ADD_FAILURE() << "no unit " << unit;
  return 0;
}

TEST(UnitTables, EveryCategoryHasItsUnitsAndOneBase) {
  int total = 0;
  for (int c = kTime; c <= kArea; ++c) {
    const CategoryInfo& info = CategoryOf(c);
    ASSERT_EQ(info.kind, CategoryKind::kFactorTable);
    EXPECT_EQ(info.firstUnit, total) << info.name;
    std::set<std::string> names;
    bool base = false;
    for (int i = 0; i < info.units; ++i) {
      const UnitRecord& r = kUnitRecords[info.firstUnit + i];
      names.insert(r.name);
      EXPECT_LE(std::strlen(r.name), 25u);
      std::string factor = r.factor;
      if (factor[0] == '.') factor.insert(0, "0");
      ParsedNumber value = ParseNumber(factor);
      EXPECT_EQ(value.errorPos, 0) << r.name;
      EXPECT_GT(value.value, 0) << r.name;
      base = base || value.value == 1;
    }
    EXPECT_EQ(static_cast<int>(names.size()), info.units) << info.name;
    EXPECT_TRUE(base) << info.name;
    total += info.units;
  }
  EXPECT_EQ(total, kUnitRecordCount);
  EXPECT_STREQ(CategoryOf(kLengthPart1).name, "LENGTH (PART 1)");
  EXPECT_STREQ(kUnitRecords[CategoryOf(kTime).firstUnit + 12].name, "olympaid");
}

// GNU units' value of every unit of the tables: how many of it make one
// base unit (tests/calc/unit_references.inc, written by
// scripts/unit_references.sh).
struct Reference {
  int category;
  const char* name;
  const char* unitsExpression;
  double value;
};
constexpr Reference kReferences[] = {
#include "tests/calc/unit_references.inc"
};

// Units without one standard value, whose factor stays as the table has it.
const std::set<std::string> kKeptFactors = {
    "machs",  // the speed of sound, here about 343 m/s (air at 20 C); units takes 331.46 m/s
};

// The rounding of a factor written with 15 digits: what a double holds.
constexpr double kExact = 5E-15;

// Half a unit of the factor's last written digit, relative to the factor;
// a factor that is its unit's value to 15 digits counts as exact.
double WrittenTolerance(const std::string& factor, double reference) {
  const double value = ParseNumberLenient(factor);
  if (std::fabs(value / reference - 1) < kExact) return kExact;
  size_t e = factor.find_first_of("eE");
  const std::string mantissa = factor.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(factor.c_str() + e + 1);
  const size_t point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return 0.5 * std::pow(10.0, exponent - decimals) / value;
}

// Two units in a simple ratio (a whole number of at most six digits times a
// power of ten, or its reciprocal) are one unit at another scale, in other
// time steps or by a short definition: watts and erg/sec, quarts and
// gallons, mile/min sq. and mile/hr sq., newton and kilogram-force.
bool SimpleRatio(double ratio) {
  if (ratio < 1) ratio = 1 / ratio;
  const double sixDigits = ratio * std::pow(10.0, 5 - std::floor(std::log10(ratio)));
  return std::fabs(sixDigits - std::round(sixDigits)) < 1E-4;
}

struct TableRow {
  const UnitRecord* unit;
  const Reference* reference;
  double factor, tolerance;
};

std::vector<TableRow> RowsOf(int category) {
  const CategoryInfo& info = CategoryOf(category);
  std::vector<TableRow> rows;
  for (int i = 0; i < info.units; ++i) {
    const int k = info.firstUnit + i;
    rows.push_back({&kUnitRecords[k], &kReferences[k], ParseNumberLenient(kUnitRecords[k].factor),
                    WrittenTolerance(kUnitRecords[k].factor, kReferences[k].value)});
  }
  return rows;
}

TEST(UnitTables, TheReferencesNameEveryUnit) {
  ASSERT_EQ(std::size(kReferences), static_cast<size_t>(kUnitRecordCount));
  for (int c = kTime; c <= kArea; ++c) {
    for (const TableRow& row : RowsOf(c)) {
      EXPECT_EQ(row.reference->category, c) << row.unit->name;
      EXPECT_STREQ(row.reference->name, row.unit->name);
    }
  }
}

// Every factor is its unit's standard value to the digits it is written with.
TEST(UnitTables, EveryFactorAgreesWithGnuUnits) {
  for (int c = kTime; c <= kArea; ++c) {
    for (const TableRow& row : RowsOf(c)) {
      if (kKeptFactors.count(row.unit->name)) continue;
      EXPECT_NEAR(row.factor / row.reference->value, 1.0, row.tolerance)
          << CategoryOf(c).name << ": " << row.unit->name << " " << row.unit->factor << ", units ("
          << row.reference->unitsExpression << ") " << std::setprecision(15)
          << row.reference->value;
    }
  }
}

// Units in a simple ratio agree with one another to the more exact of their
// two factors, so that the display, with its 14 digits, converts between
// them by that ratio: 1 watt is 10000000 erg/sec (not 10004023), 1 chain
// (Gunters) is 66 feet (not 66.000000000002).
TEST(UnitTables, UnitsInASimpleRatioAgreeWithOneAnother) {
  for (int c = kTime; c <= kArea; ++c) {
    const std::vector<TableRow> rows = RowsOf(c);
    for (size_t a = 0; a < rows.size(); ++a) {
      for (size_t b = a + 1; b < rows.size(); ++b) {
        const TableRow &x = rows[a], &y = rows[b];
        const double ratio = x.reference->value / y.reference->value;
        if (!SimpleRatio(ratio)) continue;
        if (kKeptFactors.count(x.unit->name) || kKeptFactors.count(y.unit->name)) continue;
        EXPECT_NEAR(x.factor / y.factor / ratio, 1.0, std::min(x.tolerance, y.tolerance))
            << CategoryOf(c).name << ": " << x.unit->name << " " << x.unit->factor << " and "
            << y.unit->name << " " << y.unit->factor;
      }
    }
  }
}

// Units that must agree with one another by their definitions: f(a) = ratio
// * f(b), a factor being the number of that unit in one base unit.
TEST(UnitTables, UnitsAgreeWithOneAnother) {
  const struct {
    int categoryA;
    const char* a;
    int categoryB;
    const char* b;
    double ratio;
    double tolerance;
  } relations[] = {
      {kLengthPart1, "meters", kLengthPart1, "feet", 0.3048, 1E-12},
      {kLengthPart1, "meters", kLengthPart1, "kilometers", 1000, 1E-12},
      {kLengthPart1, "inches", kLengthPart1, "centimeters", 1 / 2.54, 1E-12},
      {kLengthPart2, "perch", kLengthPart2, "rod", 1, 1E-12},
      {kLengthPart2, "pole", kLengthPart2, "rod", 1, 1E-12},
      {kLengthPart2, "links (Ramdens)", kLengthPart2, "feet", 1, 1E-12},
      {kLengthPart2, "chain (Ramdens)", kLengthPart2, "feet", 0.01, 1E-12},
      {kLengthPart2, "links (Gunters)", kLengthPart2, "chain (Gunters)", 100, 1E-12},
      {kLengthPart2, "furlong", kLengthPart2, "chain (Gunters)", 0.1, 1E-12},
      {kLengthPart2, "leagues (stat)", kLengthPart2, "miles (stat)", 1 / 3.0, 1E-12},
      {kLengthPart2, "cable", kLengthPart2, "fathom", 1 / 120.0, 1E-12},
      {kLengthPart2, "hand", kLengthPart2, "feet", 3, 1E-12},
      {kLengthPart2, "caliber", kLengthPart2, "feet", 1200, 1E-12},
      {kLengthPart2, "fermi", kLengthPart2, "feet", 3.048E14, 1E-12},
      {kPressure, "pascal", kPressure, "newton/sq.meter", 1, 1E-12},
      {kPressure, "inches of water (4 deg C)", kPressure, "feet of water (4 deg C)", 12, 1E-12},
      {kPressure, "kilogramf/sq.meter", kPressure, "tonf/sq.meter", 1000, 1E-12},
      {kPower, "btu/hr", kPower, "btu/sec", 3600, 1E-12},
      {kPower, "btu/min", kPower, "btu/sec", 60, 1E-12},
      {kPower, "watts", kPower, "watthour", 3600, 1E-12},
      {kPower, "watts", kPower, "kilowatts", 1000, 1E-12},
      {kPower, "kilocalories/hr", kPower, "calories/sec", 3.6, 1E-12},
      {kVelocity, "foot/sec", kAcceleration, "foot/sec sq.", 1, 1E-12},
      {kVelocity, "foot/min", kVelocity, "foot/sec", 60, 1E-12},
      {kAcceleration, "foot/min sq.", kAcceleration, "foot/sec sq.", 3600, 1E-12},
      {kAcceleration, "mile/min sq.", kAcceleration, "mile/hr sq.", 1 / 3600.0, 1E-12},
      {kVolumeDry, "pecks", kVolumeDry, "bushels", 4, 1E-12},
      {kVolumeDry, "cu.feet", kVolumeDry, "cords", 128, 1E-12},
      {kVolumeDry, "board-foot", kVolumeDry, "cu.feet", 12, 1E-12},
      {kVolumeDry, "liters", kVolumeDry, "cu.meters", 1000, 1E-12},
      {kVolumeDry, "pint", kVolumeDry, "quarts (US)", 2, 1E-12},
      {kVolumeLiquid, "drams", kVolumeLiquid, "ounces (US)", 8, 1E-12},
      {kVolumeLiquid, "gallons (British)", kVolumeLiquid, "liters", 1 / 4.54609, 1E-12},
      {kWeightMass, "drams (avdp)", kWeightMass, "ounces (avdp)", 16, 1E-12},
      {kWeightMass, "pounds (avdp)", kWeightMass, "stones", 14, 1E-12},
      {kWeightMass, "grains", kWeightMass, "drams (apth)", 60, 1E-12},
      {kWeightMass, "pounds (avdp)", kWeightMass, "slugs", 9.80665 / 0.3048, 1E-7},
      {kArea, "sq.chains", kArea, "acres", 10, 1E-12},
      {kArea, "sq.mils", kArea, "sq.inches", 1E6, 1E-12},
      {kArea, "sq.meters", kArea, "are", 100, 1E-12},
      {kArea, "sq.meters", kArea, "hectares", 1E4, 1E-12},
      {kArea, "sq.micrometers", kArea, "sq.meters", 1E12, 1E-12},
      {kArea, "sq.meters", kArea, "sq.kilometers", 1E6, 1E-12},
      {kPower, "erg/sec", kPower, "watts", 1E7, 1E-12},
      {kVolumeLiquid, "quarts (British)", kVolumeLiquid, "gallons (British)", 4, 1E-12},
      {kPower, "kg-calories/min", kPower, "kilocalories/hr", 1 / 60.0, 1E-12},
      {kPower, "kva (@ pf=80)", kPower, "kilowatts", 1 / 0.8, 1E-12},
      {kTime, "weeks", kTime, "days", 1 / 7.0, 1E-12},
      {kTime, "fortnight", kTime, "weeks", 0.5, 1E-12},
      {kEnergy, "kilogram-meters", kEnergy, "meter-kilogramf", 1, 1E-12},
      {kVelocity, "knots", kVelocity, "kilometer/hr", 1 / 1.852, 1E-12},
      {kLengthPart1, "miles (nautical)", kLengthPart1, "meters", 1 / 1852.0, 1E-12},
  };
  for (const auto& r : relations) {
    double a = Factor(r.categoryA, r.a), b = Factor(r.categoryB, r.b);
    EXPECT_NEAR(a / (r.ratio * b), 1.0, r.tolerance) << r.a << " and " << r.b;
  }
  // Both volume tables and the area table rest on the same mile.
  double metersPerMile = Factor(kLengthPart1, "meters");
  EXPECT_NEAR(Factor(kVolumeDry, "cu.meters") / std::pow(metersPerMile, 3), 1.0, 1E-7);
  EXPECT_NEAR(Factor(kArea, "sq.meters") / std::pow(metersPerMile, 2), 1.0, 1E-12);
}

}  // namespace
}  // namespace calc
