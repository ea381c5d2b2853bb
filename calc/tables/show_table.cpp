/*
 * Fills the value column of every unit row. Formula categories show the quantities already in
 * values; the others scale the entered value by the row's factor over the selected row's.
 */
#include <cmath>

#include "calc/tables/table_input.h"
#include "calc/tables/table_view.h"
#include "calc/tables/unit_tables.h"

namespace calc {
namespace {

constexpr double kLargest = 9E300, kSmallest = 9E-301;

}  // namespace

void ShowTable(TableScreen& t, bool afterEnter) {
  const bool formula = t.category >= kTemperature && t.category <= kFrequency;
  for (int i = 1; i <= t.unitCount; ++i) {
    double r;
    if (formula) {
      r = t.values[i];
      if (!std::isfinite(r)) {
        ShowOutOfRangeRow(t, i);
        continue;
      }
    } else {
      r = std::fabs(t.enteredValue) * t.values[i] / t.values[t.selectedRow];
      // Written as a negated test so that NaN also fails it. A zero entry gives r = 0, below
      // kSmallest, so it too shows OUT OF RANGE.
      if (!(r < kLargest && r > kSmallest)) {
        ShowOutOfRangeRow(t, i);
        continue;
      }
      if (t.enteredValue < 0) r = -r;
    }
    std::string text = RowValueText(r, t.display, t.category == kPlaneAngle);
    WriteRowValue(t, i, text, kValueFieldWidth);
    if (i == t.selectedRow) {
      t.entryText = text;
      if (afterEnter) t.lastResultText = text;
    }
  }
}

}  // namespace calc
