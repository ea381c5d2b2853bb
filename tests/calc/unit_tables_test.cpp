#include "calc/unit_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "calc/number_parse.h"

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

// Units that must agree with one another: f(a) = ratio * f(b), a factor
// being the number of that unit in one base unit.
TEST(UnitTables, UnitsAgreeWithOneAnother) {
  const struct {
    int categoryA;
    const char* a;
    int categoryB;
    const char* b;
    double ratio;
    double tolerance;
  } relations[] = {
      {kLengthPart1, "meters", kLengthPart1, "feet", 0.3048, 1E-7},
      {kLengthPart1, "meters", kLengthPart1, "kilometers", 1000, 1E-9},
      {kLengthPart1, "inches", kLengthPart1, "centimeters", 1 / 2.54, 1E-7},
      {kLengthPart2, "perch", kLengthPart2, "rod", 1, 1E-12},
      {kLengthPart2, "pole", kLengthPart2, "rod", 1, 1E-12},
      {kLengthPart2, "links (Ramdens)", kLengthPart2, "feet", 1, 1E-12},
      {kLengthPart2, "chain (Ramdens)", kLengthPart2, "feet", 0.01, 1E-12},
      {kLengthPart2, "links (Gunters)", kLengthPart2, "chain (Gunters)", 100, 1E-9},
      {kLengthPart2, "furlong", kLengthPart2, "chain (Gunters)", 0.1, 1E-9},
      {kLengthPart2, "leagues (stat)", kLengthPart2, "miles (stat)", 1 / 3.0, 1E-9},
      {kLengthPart2, "cable", kLengthPart2, "fathom", 1 / 120.0, 1E-6},
      {kLengthPart2, "hand", kLengthPart2, "feet", 3, 1E-12},
      {kLengthPart2, "caliber", kLengthPart2, "feet", 1200, 1E-12},
      {kLengthPart2, "fermi", kLengthPart2, "feet", 3.048E14, 1E-12},
      {kPressure, "pascal", kPressure, "newton/sq.meter", 1, 1E-12},
      {kPressure, "inches of water (4 deg C)", kPressure, "feet of water (4 deg C)", 12, 1E-6},
      {kPressure, "kilogramf/sq.meter", kPressure, "tonf/sq.meter", 1000, 1E-9},
      {kPower, "btu/hr", kPower, "btu/sec", 3600, 1E-6},
      {kPower, "btu/min", kPower, "btu/sec", 60, 1E-3},
      {kPower, "watts", kPower, "watthour", 3600, 1E-6},
      {kPower, "watts", kPower, "kilowatts", 1000, 1E-12},
      {kPower, "kilocalories/hr", kPower, "calories/sec", 3.6, 1E-6},
      {kVelocity, "foot/sec", kAcceleration, "foot/sec sq.", 1, 1E-12},
      {kVelocity, "foot/min", kVelocity, "foot/sec", 60, 1E-6},
      {kAcceleration, "foot/min sq.", kAcceleration, "foot/sec sq.", 3600, 1E-6},
      {kAcceleration, "mile/min sq.", kAcceleration, "mile/hr sq.", 1 / 3600.0, 2E-6},
      {kVolumeDry, "pecks", kVolumeDry, "bushels", 4, 1E-9},
      {kVolumeDry, "cu.feet", kVolumeDry, "cords", 128, 1E-6},
      {kVolumeDry, "board-foot", kVolumeDry, "cu.feet", 12, 1E-6},
      {kVolumeDry, "liters", kVolumeDry, "cu.meters", 1000, 1E-9},
      {kVolumeDry, "pint", kVolumeDry, "quarts (US)", 2, 1E-9},
      {kVolumeLiquid, "drams", kVolumeLiquid, "ounces (US)", 8, 1E-12},
      {kVolumeLiquid, "gallons (British)", kVolumeLiquid, "liters", 1 / 4.54609, 1E-6},
      {kWeightMass, "drams (avdp)", kWeightMass, "ounces (avdp)", 16, 1E-12},
      {kWeightMass, "pounds (avdp)", kWeightMass, "stones", 14, 1E-7},
      {kWeightMass, "grains", kWeightMass, "drams (apth)", 60, 1E-9},
      {kWeightMass, "pounds (avdp)", kWeightMass, "slugs", 32.174049, 1E-7},
      {kArea, "sq.chains", kArea, "acres", 10, 1E-12},
      {kArea, "sq.mils", kArea, "sq.inches", 1E6, 1E-6},
      {kArea, "sq.meters", kArea, "are", 100, 1E-6},
      {kArea, "sq.meters", kArea, "hectares", 1E4, 1E-6},
      {kArea, "sq.micrometers", kArea, "sq.meters", 1E12, 1E-6},
      {kArea, "sq.meters", kArea, "sq.kilometers", 1E6, 1E-6},
  };
  for (const auto& r : relations) {
    double a = Factor(r.categoryA, r.a), b = Factor(r.categoryB, r.b);
    EXPECT_NEAR(a / (r.ratio * b), 1.0, r.tolerance) << r.a << " and " << r.b;
  }
  // Both volume tables and the area table rest on the same mile.
  double metersPerMile = Factor(kLengthPart1, "meters");
  EXPECT_NEAR(Factor(kVolumeDry, "cu.meters") / std::pow(metersPerMile, 3), 1.0, 1E-6);
  EXPECT_NEAR(Factor(kArea, "sq.meters") / std::pow(metersPerMile, 2), 1.0, 1E-6);
}

}  // namespace
}  // namespace calc
