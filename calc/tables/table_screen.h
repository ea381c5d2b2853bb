// The conversion window of the tables, the computer-number screen and the
// roman numerals: its state record and its drawing.
#pragma once

#include <string>

#include "calc/tables/display_settings.h"

namespace calc {

constexpr int kMaxTableRows = 21;

struct TableScreen {
  int category = 0;  // a Category
  std::string titleWord;
  int unitCount = 0;
  std::string unitNames[kMaxTableRows + 1];  // rows 1 to unitCount
  // Factors of a table category, computed quantities of a formula category.
  double values[kMaxTableRows + 1] = {};
  int selectedRow = 1;
  double enteredValue = 0;
  std::string entryText;
  std::string lastResultText;
  DisplaySettings display;
  double rememberedTemperature = 0, rememberedHumidity = 0;
  int topRow = 0, bottomRow = 0, valueColumn = 0;
  // The row texts of the computer-number and roman screens.
  std::string rowTexts[kMaxTableRows + 1];
};

// The one open conversion screen.
extern TableScreen table;

// A category opened afresh: Real with 15 digits, no value.
void ResetTable(TableScreen& t, int category, const std::string& titleWord);

// Copies the names and parses the factors of a factor-table category.
void LoadUnitTable(TableScreen& t, int category);

// The longest unit name decides where "=" and the values stand.
int LongestUnitName(const TableScreen& t);

}  // namespace calc
