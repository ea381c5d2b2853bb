/*
 * Runs the two groups of conversion tables: a menu picks a category, and its screen runs until it
 * is left, after which the menu returns. The factor and formula categories use one shared table,
 * refilled on each opening, while roman numerals have a screen of their own.
 */
#include "base/colours.h"
#include "calc/formulas/formula_categories.h"
#include "calc/tables/category_menu.h"
#include "calc/tables/conversion_tools.h"
#include "calc/tables/table_input.h"
#include "calc/tables/table_view.h"
#include "calc/tables/unit_tables.h"
#include "tui/screen.h"

namespace calc {
namespace {

void ClearKeyLine() { tui::ClearArea(1, 25, 80, 25, base::kLightGrey, base::kLightGrey); }

void RunTables(const char* title, int firstCategory, int count) {
  ClearKeyLine();
  const std::vector<std::string> items = CategoryItems(firstCategory, count);
  // Kept outside the loop so the menu reopens on the category last used.
  int current = 1;
  while (CategoryMenu(title, items, current)) {
    RunCategory(firstCategory + current - 1, items[static_cast<size_t>(current - 1)]);
    ClearKeyLine();
  }
  ClearKeyLine();
}

}  // namespace

void RunCategory(int category, const std::string& titleWord) {
  const CategoryInfo& info = CategoryOf(category);
  if (info.kind == CategoryKind::kRoman) {
    RunRomanScreen(titleWord);
    return;
  }
  ResetTable(table, category, titleWord);
  if (info.kind == CategoryKind::kFactorTable) {
    LoadUnitTable(table, category);
  } else {
    // With compute false this sets just the names and the unit count, which the window below needs
    // for its size and columns.
    ConvertFormula(table, 0, false);
  }
  OpenTableScreen(
      table, TableWindow{table.unitCount, TableTitle(titleWord), RoundoffLine(), 27, 33, true});
  for (;;) {
    bool afterEnter = false;
    CycleEnd end = TableInput(table, afterEnter);
    if (end == CycleEnd::kLeave) return;
    if (end == CycleEnd::kShow) ShowTable(table, afterEnter);
  }
}

void RunScientificTables() {
  RunTables("  SCIENTIFIC CONVERSION TABLES  ", kFirstScientific, kScientificCount);
}

void RunGeneralTables() {
  RunTables("  GENERAL CONVERSION TABLES  ", kFirstGeneral, kGeneralCount);
}

}  // namespace calc
