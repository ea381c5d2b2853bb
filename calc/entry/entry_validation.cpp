#include "calc/entry/entry_validation.h"

#include <cmath>

#include "calc/entry/number_parse.h"
#include "calc/formulas/formula_categories.h"
#include "calc/tables/unit_tables.h"

namespace calc {
namespace {

// Whether the rows of a formula category computed from x can all be shown.
bool ComputesRealValues(const TableScreen& t, double x) {
  TableScreen trial = t;
  ConvertFormula(trial, x, true);
  for (int i = 1; i <= trial.unitCount; ++i)
    if (!std::isfinite(trial.values[i])) return false;
  // A number so small that a double holds it as 0 has no logarithm to show.
  return !(t.category == kLogarithms && trial.values[1] == 0);
}

}  // namespace

CheckedEntry CheckEntry(std::string_view entry) {
  if (entry.empty()) return {EntryVerdict::kIllegal, 0};
  ExponentCheck exponent = CheckExponent(entry, "");
  if (exponent.errorPos != 0) return {EntryVerdict::kIllegal, 0};
  if (exponent.failed) return {EntryVerdict::kOutOfRange, 0};
  ParsedNumber number = ParseNumber(entry);
  if (number.errorPos != 0) return {EntryVerdict::kIllegal, 0};
  return {EntryVerdict::kAccepted, number.value};
}

CheckedEntry CheckTableEntry(const TableScreen& t, std::string_view entry) {
  CheckedEntry checked = CheckEntry(entry);
  if (checked.verdict != EntryVerdict::kAccepted) return checked;
  if (t.category < kTemperature || t.category > kFrequency) return checked;
  EntryVerdict limits = FormulaLimits(t.category, t.selectedRow, checked.value);
  if (limits != EntryVerdict::kAccepted) return {limits, 0};
  if (!ComputesRealValues(t, checked.value)) return {EntryVerdict::kOutOfRange, 0};
  return checked;
}

}  // namespace calc
