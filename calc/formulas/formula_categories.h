// The categories computed by formulas instead of factors: TEMPERATURE,
// TEMPERATURE/HUMIDITY, LOGARITHMS, PLANE ANGLE and FREQUENCY. Each sets the
// row names of the screen every time it runs; with compute set it also works
// out every row from x, taken in the unit of the selected row.
#pragma once

#include "calc/entry/entry_validation.h"
#include "calc/tables/table_screen.h"

namespace calc {

void ConvertTemperature(TableScreen& t, double x, bool compute);
void ConvertHumidityIndex(TableScreen& t, double x, bool compute);
void ConvertLogarithms(TableScreen& t, double x, bool compute);
void ConvertAngle(TableScreen& t, double x, bool compute);
void ConvertFrequency(TableScreen& t, double x, bool compute);

// The operation of a formula category.
void ConvertFormula(TableScreen& t, double x, bool compute);

// The limits of an entry x in a row of a formula category.
EntryVerdict FormulaLimits(int category, int row, double x);

}  // namespace calc
