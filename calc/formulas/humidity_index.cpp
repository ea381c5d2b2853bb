#include "calc/formulas/formula_categories.h"

namespace calc {

// The entry sets the temperature or the humidity; the other keeps the value
// it was last given.
void ConvertHumidityIndex(TableScreen& t, double x, bool compute) {
  t.unitCount = 3;
  t.unitNames[1] =
      "temperature \xF8"
      "F";
  t.unitNames[2] = "percent humidity";
  t.unitNames[3] = "T/H index";
  if (!compute) return;
  if (t.selectedRow == 1) t.rememberedTemperature = x;
  if (t.selectedRow == 2) t.rememberedHumidity = x;
  t.values[1] = t.rememberedTemperature;
  t.values[2] = t.rememberedHumidity;
  t.values[3] = (t.rememberedTemperature + t.rememberedHumidity) / 2.5 + 15;
}

}  // namespace calc
