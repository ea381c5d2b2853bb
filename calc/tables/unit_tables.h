// The conversion categories and the factor tables of their units.
#pragma once

#include <string_view>

namespace calc {

// A unit of a factor table: its name and its factor written as a decimal
// number (the factors are turned into doubles when a category opens).
struct UnitRecord {
  const char* name;
  const char* factor;
};

constexpr int kUnitRecordCount = 237;
extern const UnitRecord kUnitRecords[kUnitRecordCount];

enum class CategoryKind { kFormula, kFactorTable, kRoman };

// Category numbers in menu order: 1 to 12 the scientific menu, 13 to 20 the
// general one.
enum Category : int {
  kTemperature = 1,
  kTemperatureHumidity,
  kLogarithms,
  kPlaneAngle,
  kFrequency,
  kTime,
  kVelocity,
  kAcceleration,
  kForce,
  kPressure,
  kPower,
  kEnergy,
  kLengthPart1,
  kLengthPart2,
  kVolumeDry,
  kVolumeLiquid,
  kWeightMass,
  kWeightDensity,
  kArea,
  kRomanNumerals,
  kComputerNumbers,  // the "-E-" screen, which no menu lists
};

constexpr int kCategoryCount = 20;
constexpr int kFirstScientific = kTemperature, kScientificCount = 12;
constexpr int kFirstGeneral = kLengthPart1, kGeneralCount = 8;

struct CategoryInfo {
  const char* name;
  CategoryKind kind;
  int units;      // rows of the screen
  int firstUnit;  // index into kUnitRecords of a factor table's first unit, else -1
};

// Category 1 to 20.
const CategoryInfo& CategoryOf(int category);

}  // namespace calc
