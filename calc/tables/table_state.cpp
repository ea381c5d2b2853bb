/*
 * Holds the one conversion screen record and prepares it for a category, reset first and units
 * loaded after, since the reset wipes the names and factors.
 */
#include "calc/entry/number_parse.h"
#include "calc/tables/table_screen.h"
#include "calc/tables/unit_tables.h"

namespace calc {

TableScreen table;

void ResetTable(TableScreen& t, int category, const std::string& titleWord) {
  t = TableScreen();
  t.category = category;
  t.titleWord = titleWord;
}

void LoadUnitTable(TableScreen& t, int category) {
  const CategoryInfo& info = CategoryOf(category);
  if (info.firstUnit < 0) return;
  t.unitCount = info.units;
  for (int i = 1; i <= info.units; ++i) {
    // Screen rows count from 1, records from 0: with firstUnit 40, row 3 takes record 42.
    const UnitRecord& unit = kUnitRecords[info.firstUnit + i - 1];
    t.unitNames[i] = unit.name;
    t.values[i] = ParseNumberLenient(unit.factor);
  }
}

int LongestUnitName(const TableScreen& t) {
  size_t longest = 0;
  for (int i = 1; i <= t.unitCount; ++i) longest = std::max(longest, t.unitNames[i].size());
  return static_cast<int>(longest);
}

}  // namespace calc
