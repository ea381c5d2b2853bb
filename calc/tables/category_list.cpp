/*
 * Holds the list of categories and works out at compile time where the units of each factor table
 * start. CategoryOf then looks a category up by its number, counted from 1.
 */
#include "calc/tables/unit_tables.h"

namespace calc {
namespace {

struct CategoryEntry {
  const char* name;
  CategoryKind kind;
  int units;
};

// The position in this list is the category number less 1, so reordering it renumbers the
// categories and shifts the factor offsets.
constexpr CategoryEntry kCategories[kCategoryCount] = {
    {"TEMPERATURE", CategoryKind::kFormula, 5},
    {"TEMPERATURE/HUMIDITY", CategoryKind::kFormula, 3},
    {"LOGARITHMS", CategoryKind::kFormula, 3},
    {"PLANE ANGLE", CategoryKind::kFormula, 10},
    {"FREQUENCY", CategoryKind::kFormula, 17},
    {"TIME", CategoryKind::kFactorTable, 16},
    {"VELOCITY", CategoryKind::kFactorTable, 17},
    {"ACCELERATION", CategoryKind::kFactorTable, 15},
    {"FORCE", CategoryKind::kFactorTable, 12},
    {"PRESSURE", CategoryKind::kFactorTable, 16},
    {"POWER", CategoryKind::kFactorTable, 18},
    {"ENERGY", CategoryKind::kFactorTable, 20},
    {"LENGTH (PART 1)", CategoryKind::kFactorTable, 15},
    {"LENGTH (PART 2)", CategoryKind::kFactorTable, 18},
    {"VOLUME (DRY)", CategoryKind::kFactorTable, 18},
    {"VOLUME (LIQUID)", CategoryKind::kFactorTable, 21},
    {"WEIGHT (MASS)", CategoryKind::kFactorTable, 18},
    {"WEIGHT (DENSITY)", CategoryKind::kFactorTable, 17},
    {"AREA", CategoryKind::kFactorTable, 16},
    {"ROMAN NUMERALS", CategoryKind::kRoman, 2},
};

struct CategoryTable {
  CategoryInfo info[kCategoryCount];
};

// The factor tables follow one another in category order.
constexpr CategoryTable MakeTable() {
  CategoryTable table{};
  int next = 0;
  for (int i = 0; i < kCategoryCount; ++i) {
    const CategoryEntry& e = kCategories[i];
    bool factors = e.kind == CategoryKind::kFactorTable;
    // The offset is the sum of the units of the factor tables before it: TIME starts at 0,
    // VELOCITY at 16, ACCELERATION at 33. Formula and roman categories get -1 and take up no
    // records.
    table.info[i] = {e.name, e.kind, e.units, factors ? next : -1};
    if (factors) next += e.units;
  }
  return table;
}

constexpr CategoryTable kTable = MakeTable();

constexpr int FactorUnitTotal() {
  int total = 0;
  for (const CategoryEntry& e : kCategories)
    if (e.kind == CategoryKind::kFactorTable) total += e.units;
  return total;
}
// Stops the build when the unit counts above no longer add up to the number of unit records.
static_assert(FactorUnitTotal() == kUnitRecordCount);

}  // namespace

const CategoryInfo& CategoryOf(int category) {
  // A number outside the list falls back to category 1, TEMPERATURE, so the index stays in bounds.
  if (category < 1 || category > kCategoryCount) category = 1;
  return kTable.info[category - 1];
}

}  // namespace calc
