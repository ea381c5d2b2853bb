/*
 * Drives the conversion table screens with scripted keys and clicks, then reads the resulting text
 * and colours back from the headless screen. Most tests build a script with Entry, pass it to
 * RunScreen and look at rows through Value and ValueAttr. Those two use the global table for the
 * window position, so they describe the category that ran last and need a run before them. Rows
 * and units count from 1. Scripts are copied before more keys are added, so one accepted entry can
 * start several runs.
 */
#include <gtest/gtest.h>

#include "calc/tables/category_menu.h"
#include "calc/tables/conversion_tools.h"
#include "calc/tables/table_screen.h"
#include "calc/tables/unit_tables.h"
#include "tests/calc/screen_fixture.h"
#include "tui/input.h"

namespace calc {
namespace {

using namespace calc::testing;
using harness::Script;

std::string ItemOf(int category) {
  // Categories up to kEnergy belong to the scientific menu and the later ones to the general menu.
  // Each menu's list starts at index 0, so the first category of the group is subtracted.
  bool scientific = category <= kEnergy;
  auto items = scientific ? CategoryItems(kFirstScientific, kScientificCount)
                          : CategoryItems(kFirstGeneral, kGeneralCount);
  return items[static_cast<size_t>(category - (scientific ? kFirstScientific : kFirstGeneral))];
}

// Runs a category screen on the script until the script ends.
void RunScreen(int category, const Script& script) {
  // The scripts passed here leave the category open, so RunTool has to report false. A test that
  // closes the category calls RunCategory itself.
  EXPECT_FALSE(RunTool(script, [category] { RunCategory(category, ItemOf(category)); }));
}

// Home gives a known starting row, then row - 1 Down keys follow: row 12 takes 11. The keys are
// added to the caller's script, which is returned for chaining.
Script& SelectRow(Script& s, int row) {
  s.Key(tui::kKeyHome);
  for (int i = 1; i < row; ++i) s.Key(tui::kKeyDown);
  return s;
}

Script Entry(int row, const std::string& text) {
  Script s;
  SelectRow(s, row).Keys(text).Key(tui::kKeyEnter);
  return s;
}

// topRow is the frame, so unit 1 stands one row below it.
std::string Value(int unit) { return FieldText(table.valueColumn, table.topRow + unit); }
uint8_t ValueAttr(int unit) { return harness::Attr(table.valueColumn, table.topRow + unit); }

// One quantity in several spellings: first and last are the texts expected on the screen,
// firstFactor and lastFactor are the same amounts as typed. The typed form may carry more digits
// than the screen shows.
struct TableCase {
  int category;
  int base;
  const char* first;  // the first and the last unit for 1 base unit
  const char* last;
  const char* firstFactor;  // typed into the first and the last unit
  const char* lastFactor;
};

class FactorTables : public ::testing::TestWithParam<TableCase> {};

// Three runs enter the same quantity through the base, first and last unit. Each must give the
// same values in the other rows, so a wrong factor in either direction shows up.
TEST_P(FactorTables, ConvertBothWaysForTheFirstLastAndBaseUnits) {
  const TableCase& c = GetParam();
  const int last = CategoryOf(c.category).units;
  RunScreen(c.category, Entry(c.base, "1"));
  EXPECT_EQ(Value(1), c.first) << harness::Dump();
  EXPECT_EQ(Value(last), c.last);
  EXPECT_EQ(Value(c.base), "1");
  EXPECT_EQ(ValueAttr(c.base), 0x74);                  // the selected row in red
  // When the base is row 1 that row is the selected one, so the last row stands in as the
  // unselected example.
  EXPECT_EQ(ValueAttr(c.base == 1 ? last : 1), 0x71);  // the others in blue
  RunScreen(c.category, Entry(1, c.firstFactor));
  EXPECT_EQ(Value(c.base), "1");
  EXPECT_EQ(Value(last), c.last);
  RunScreen(c.category, Entry(last, c.lastFactor));
  EXPECT_EQ(Value(c.base), "1");
  EXPECT_EQ(Value(1), c.first);
}

// These categories convert by plain factors, so 1 base unit fixes every other row. The typed
// factors vary in form, such as .001, 1E+7 and 1.0758e-8. The shown text can lose its tail:
// 2.7777777777778E-4 appears as 0.00027777777777.
INSTANTIATE_TEST_SUITE_P(
    Categories, FactorTables,
    ::testing::Values(
        TableCase{kTime, 12, "3.15576 E+19", "0.001", "3.15576E+19", ".001"},
        TableCase{kVelocity, 1, "1", "0.0194384449244", "1", ".019438444924406"},
        TableCase{kAcceleration, 1, "1", "80.529706513959", "1", "80.5297065139585"},
        TableCase{kForce, 1, "1", "0.00007233013851", "1", "7.2330138512099E-5"},
        TableCase{kPressure, 5, "100000", "67196.897514", "100000", "67196.897514"},
        TableCase{kPower, 1, "1", "0.2071388532173", "1", ".207138853217297"},
        TableCase{kEnergy, 2, "10000000", "0.00027777777777", "1E+7", "2.7777777777778E-4"},
        TableCase{kLengthPart1, 5, "63360000", "0.000000010758", "63360000", "1.0758e-8"},
        TableCase{kLengthPart2, 1, "1", "0.00006313131313", "1", "6.3131313131313E-5"},
        TableCase{kVolumeDry, 13, "2.6988 E+19", "4168182000000", "2.6988E+19", "4.168182E+12"},
        TableCase{kVolumeLiquid, 9, "16", "3.785411784", "16", "3.785411784"},
        TableCase{kWeightMass, 9, "4535923.7", "5.46319420149 E+29", "4535923.7",
                  "5.46319420149E+29"},
        TableCase{kWeightDensity, 1, "1", "0.0000003405", "1", "3.405e-7"},
        TableCase{kArea, 11, "4.0144896 E+15", "2.589988110336", "4.0144896E+15",
                  "2.589988110336"}));

int RowOf(int category, const std::string& unit) {
  const CategoryInfo& info = CategoryOf(category);
  // The units of a category lie together in kUnitRecords from firstUnit on, so row i is record
  // firstUnit + i - 1.
  for (int i = 1; i <= info.units; ++i)
    if (unit == kUnitRecords[info.firstUnit + i - 1].name) return i;
  // FAIL cannot be used in a function that returns a value. Row 1 keeps the caller within the
  // table after the failure is recorded.
  ADD_FAILURE() << "no unit " << unit;
  return 1;
}

// Units related by their definitions show that relation.
TEST(TableScreenTest, RelatedUnitsShowTheirRelation) {
  const struct {
    int category;
    const char* entered;
    const char* shown;
    const char* value;
  } cases[] = {
      {kPower, "watts", "erg/sec", "10000000"},
      {kPower, "kg-calories/min", "kilocalories/hr", "60"},
      {kVolumeLiquid, "gallons (British)", "quarts (British)", "4"},
      {kVolumeLiquid, "gallons (British)", "liters", "4.54609"},
      {kAcceleration, "mile/min sq.", "mile/hr sq.", "3600"},
      {kTime, "weeks", "days", "7"},
      {kForce, "kilogram-force", "newton", "9.80665"},
      {kLengthPart2, "chain (Gunters)", "feet", "66"},
      {kVelocity, "knots", "kilometer/hr", "1.852"},
      {kEnergy, "kilogram-meters", "meter-kilogramf", "1"},
  };
  for (const auto& c : cases) {
    // Rows are found by name, so reordering the units of a category does not break these cases.
    RunScreen(c.category, Entry(RowOf(c.category, c.entered), "1"));
    EXPECT_EQ(Value(RowOf(c.category, c.shown)), c.value) << "1 " << c.entered << " in " << c.shown;
  }
}

TEST(TableScreenTest, TimeForOneYear) {
  RunScreen(kTime, Entry(12, "1"));
  // A year is 365.25 days here, which is 31557600 seconds and therefore 3.15576E+19 in the first
  // row, pico seconds.
  EXPECT_EQ(Value(8), "365.25");
  EXPECT_EQ(Value(9), "52.178571428571");  // weeks of seven days
  EXPECT_EQ(Value(13), "0.25");
  EXPECT_EQ(Value(1), "3.15576 E+19");
}

TEST(TableScreenTest, WindowLayout) {
  RunScreen(kTime, Script());
  // 16 units: rows 4 to 21; "=" two columns after the longest name.
  EXPECT_EQ(table.topRow, 4);
  // Both frame rows lie outside the units: 4 + 16 + 1 = 21.
  EXPECT_EQ(table.bottomRow, 21);
  EXPECT_EQ(table.valueColumn, 30);
  EXPECT_EQ(harness::Text(16, 5, 12), " pico sec   ");
  EXPECT_EQ(harness::Attr(16, 5), 0x4F);  // the selected row: white on red
  EXPECT_EQ(harness::Attr(16, 6), 0x70);
  EXPECT_EQ(harness::Char(28, 5), '=');
  EXPECT_EQ(harness::Char(14, 4), 219);
  EXPECT_EQ(harness::Char(20, 4), 223);
  EXPECT_EQ(harness::Char(20, 21), 220);
  EXPECT_EQ(harness::Text(25, 4, 30), "  TIME                  TABLE ");
  EXPECT_EQ(harness::Text(22, 21, 37), " Use \x11 and \x10 keys to roundoff values ");
  // Columns 27 and 33 hold the two arrow characters of the text above; they stand out in red.
  EXPECT_EQ(harness::Attr(27, 21), 0x74);
  EXPECT_EQ(harness::Attr(33, 21), 0x74);
  EXPECT_EQ(harness::Text(5, 25, 69),
            "Alt-S Scientic Numbers      Alt-R Real Numbers       Alt-C Calculator");
  EXPECT_EQ(harness::Attr(5, 25), 0x74);
  // Alt-S takes columns 5 to 9, so column 10 is the first one after the highlighted key name.
  EXPECT_EQ(harness::Attr(10, 25), 0x70);
  EXPECT_EQ(harness::CursorCol(), 30);
  EXPECT_EQ(harness::CursorRow(), 5);
}

TEST(TableScreenTest, TwentyOneUnitsFillRowsTwoToTwentyFour) {
  RunScreen(kVolumeLiquid, Script());
  EXPECT_EQ(table.topRow, 2);
  // The tallest window here: 2 + 21 + 1 = 24, which leaves row 25 free for the key line.
  EXPECT_EQ(table.bottomRow, 24);
  EXPECT_EQ(harness::Char(14, 2), 219);
  EXPECT_EQ(harness::Char(14, 24), 219);
  EXPECT_EQ(harness::Text(17, 23, 6), "liters");
}

TEST(TableScreenTest, DisplayModesAndDigits) {
  Script s = Entry(12, "1");
  // Key changes the script it is called on, so each run extends its own copy of s.
  RunScreen(kTime, Script(s).Key(tui::kKeyAltS));
  // Scientific form starts with four decimals and each Left removes one: 365.25 days goes from
  // 3.6525 to 3.65 after two.
  EXPECT_EQ(Value(1), "3.1558 E+19");
  EXPECT_EQ(Value(12), "1.0000 E+00");
  EXPECT_EQ(Value(8), "3.6525 E+02");
  RunScreen(kTime, Script(s).Key(tui::kKeyAltS).Key(tui::kKeyLeft).Key(tui::kKeyLeft));
  EXPECT_EQ(Value(8), "3.65 E+02");
  RunScreen(kTime,
            Script(s).Key(tui::kKeyAltS).Key(tui::kKeyLeft).Key(tui::kKeyLeft).Key(tui::kKeyLeft));
  EXPECT_EQ(Value(8), "3.65 E+02");  // not below 2 digits
  // Real mode: 15 digits, each Left one fewer, down to 2.
  const struct {
    // A year has 8766 hours. Eleven Lefts leave 4 digits and 8766, twelve leave 3 and 8770,
    // thirteen leave 2 and 8800; the fourteenth changes nothing.
    int lefts;
    const char* hours;
  } rounded[] = {{11, "8766"}, {12, "8770"}, {13, "8800"}, {14, "8800"}};
  for (const auto& r : rounded) {
    Script fewer(s);
    for (int i = 0; i < r.lefts; ++i) fewer.Key(tui::kKeyLeft);
    RunScreen(kTime, fewer);
    EXPECT_EQ(Value(7), r.hours) << r.lefts;
  }
  RunScreen(kTime, Script(s).Key(tui::kKeyAltS).Key(tui::kKeyAltR));
  EXPECT_EQ(Value(1), "3.15576 E+19");
  // A click on row 25 acts as Alt-S.
  RunScreen(kTime, Script(s).Click(10, 25));
  EXPECT_EQ(Value(1), "3.1558 E+19");
}

TEST(TableScreenTest, TheSameNumberInAnotherRowsUnit) {
  // Moving to "days" and pressing Alt-R shows 1 day in every unit.
  RunScreen(kTime, Script(Entry(12, "1"))
                       .Key(tui::kKeyUp)
                       .Key(tui::kKeyUp)
                       .Key(tui::kKeyUp)
                       .Key(tui::kKeyUp)
                       .Key(tui::kKeyAltR));
  // What is kept from the entry is the number 1, not the length of a year. Four Ups lead from row
  // 12 to row 8, so Alt-R now reads that 1 as a day of 24 hours.
  EXPECT_EQ(Value(7), "24");
  EXPECT_EQ(Value(6), "1440");
}

TEST(TableScreenTest, BeforeAnEntryEveryRowIsOutOfRange) {
  RunScreen(kTime, Script().Key(tui::kKeyAltR));
  // Zero has no valid display in a factor table, whether it is the untouched start value or typed.
  // Temperature rows differ: there 0 is an ordinary result.
  EXPECT_EQ(Value(1), "OUT OF RANGE");
  EXPECT_EQ(ValueAttr(1), 0x78);
  RunScreen(kTime, Entry(12, "."));  // the point alone is 0
  EXPECT_EQ(Value(12), "OUT OF RANGE");
}

TEST(TableScreenTest, AcceptedEntryForms) {
  // 12.5E299 years is still shown, but the same time in days is about 4.57E+302. That row alone
  // goes out of range, and the entry is accepted all the same.
  const struct {
    const char* entry;
    const char* years;
    const char* days;
  } cases[] = {{"5.", "5", "1826.25"},
               {".5", "0.5", "182.625"},
               {"-2", "-2", "-730.5"},
               {"12.5E299", "1.25 E+300", "OUT OF RANGE"},
               {"+1e2", "100", "36525"}};
  for (const auto& c : cases) {
    RunScreen(kTime, Entry(12, c.entry));
    EXPECT_EQ(Value(12), c.years) << c.entry;
    EXPECT_EQ(Value(8), c.days) << c.entry;
  }
}

std::vector<std::string> Values() {
  // Element 0 is a filler so that the index equals the row number.
  std::vector<std::string> values(1);
  for (int i = 1; i <= table.unitCount; ++i) values.push_back(Value(i));
  return values;
}

// The message after a rejected entry, then what stays once it is gone.
TEST(TableScreenTest, RejectedEntriesChangeNothing) {
  const struct {
    int category;
    int row;
    const char* entry;
    const char* message;
  } cases[] = {
      {kTime, 12, "5E+", " ILLEGAL NUMBER "},
      {kTime, 12, "125E299", "  OUT OF RANGE  "},
      {kTime, 12, ".5E400", "  OUT OF RANGE  "},
      {kTime, 12, "1.2.3", " ILLEGAL NUMBER "},
      {kTime, 12, "--", " ILLEGAL NUMBER "},
      {kPlaneAngle, 1, "361", "  OUT OF RANGE  "},
      {kLogarithms, 2, "0", " ILLEGAL NUMBER "},
      {kLogarithms, 2, "301", "  OUT OF RANGE  "},
      {kFrequency, 5, "0", " ILLEGAL NUMBER "},
      {kFrequency, 5, "2E100", "  OUT OF RANGE  "},
      {kPlaneAngle, 6, "-1.5", "  OUT OF RANGE  "},
      {kTemperatureHumidity, 1, "1E301", "  OUT OF RANGE  "},
  };
  for (const auto& c : cases) {
    // The value 1 is valid in each row listed, including the sine in row 6 of the plane angles.
    // After Enter the selection stays on that row, so the rejected text is typed into the same
    // field.
    Script accepted = Entry(c.row, "1");
    RunScreen(c.category, accepted);
    const auto screen = Snapshot(2, 24);
    const auto values = Values();
    // The message stays until a key.
    RunScreen(c.category, Script(accepted).Keys(c.entry).Key(tui::kKeyEnter));
    const int row = table.topRow + c.row;
    EXPECT_EQ(harness::Text(table.valueColumn, row, 16), c.message) << c.entry;
    EXPECT_EQ(harness::Attr(table.valueColumn, row), 0x8F) << c.entry;
    EXPECT_EQ(BeepsOf(2000, 50), 1) << c.entry;
    // Then the entry comes back in red and the other rows stay.
    RunScreen(c.category, Script(accepted).Keys(c.entry).Key(tui::kKeyEnter).Keys("x"));
    EXPECT_EQ(FieldText(table.valueColumn, row), c.entry);
    EXPECT_EQ(harness::Attr(table.valueColumn, row), 0x74);
    auto after = Values();
    for (int i = 1; i <= table.unitCount; ++i) {
      // This row shows the rejected text, so only the others can match the accepted table.
      if (i == c.row) continue;
      EXPECT_EQ(after[static_cast<size_t>(i)], values[static_cast<size_t>(i)]) << c.entry;
    }
    // The entered value is the accepted one: Alt-R shows its table again.
    RunScreen(c.category,
              Script(accepted).Keys(c.entry).Key(tui::kKeyEnter).Keys("x").Key(tui::kKeyAltR));
    // Comparing whole screen rows also proves that neither the message nor the rejected text is
    // left behind.
    EXPECT_EQ(Snapshot(2, 24), screen) << c.entry << "\n" << harness::Dump();
  }
}

TEST(TableScreenTest, TemperatureHumidityRows) {
  auto selectedAfter = [](const Script& s) {
    RunScreen(kTemperatureHumidity, s);
    return table.selectedRow;
  };
  // Row 3 is a computed result. Down stops at row 2, and End reaches row 3 from row 2 but not from
  // row 1, so SelectRow cannot be used to get there.
  EXPECT_EQ(selectedAfter(Script().Key(tui::kKeyUp)), 1);
  EXPECT_EQ(selectedAfter(Script().Key(tui::kKeyEnd)), 1);
  EXPECT_EQ(selectedAfter(Script().Key(tui::kKeyDown).Key(tui::kKeyDown)), 2);
  EXPECT_EQ(selectedAfter(Script().Key(tui::kKeyDown).Key(tui::kKeyEnd)), 3);
  EXPECT_EQ(selectedAfter(Script().Click(20, table.topRow + 3)), 3);
  RunScreen(kTemperatureHumidity, Script(Entry(1, "80")).Key(tui::kKeyDown).Keys("50\r"));
  EXPECT_EQ(Value(3), "67");
  // The literal is split because F is a hex digit: written together, \xF8F would be read as one
  // escape.
  EXPECT_EQ(harness::Text(17, table.topRow + 1, 14),
            "temperature \xF8"
            "F");
}

TEST(TableScreenTest, FormulaCategoryExamples) {
  RunScreen(kTemperature, Entry(1, "32"));
  EXPECT_EQ(Value(2), "0");
  EXPECT_EQ(Value(3), "273.15");
  EXPECT_EQ(Value(5), "491.67");
  RunScreen(kTemperature, Entry(1, "-459.67"));
  EXPECT_EQ(Value(5), "0");
  RunScreen(kTemperature, Entry(2, "-40"));
  EXPECT_EQ(Value(1), "-40");
  RunScreen(kPlaneAngle, Entry(1, "90"));
  // The cosine of 90 degrees must be exactly 0 for the tangent to read as infinite instead of a
  // huge number.
  EXPECT_EQ(Value(8), "infinite");
  EXPECT_EQ(Value(7), "0");
  RunScreen(kPlaneAngle, Entry(6, "1"));
  EXPECT_EQ(Value(1), "90");
  RunScreen(kFrequency, Entry(7, "1"));
  // Wavelength 1 in row 7 gives 300000000 in row 5, since the speed of light is taken as 3E+8.
  EXPECT_EQ(Value(5), "300000000");
  EXPECT_EQ(Value(2), "0.3");
}

// Values just below a power of ten are shown at their size, not ten times
// smaller.
TEST(TableScreenTest, ValuesJustBelowAPowerOfTen) {
  RunScreen(kPlaneAngle, Entry(1, "45"));
  EXPECT_EQ(Value(8), "1");  // the tangent
  // Rounding to the shown digits carries into a new leading digit, and the exponent has to rise
  // with it. Otherwise this would read 1 instead of 10.
  RunScreen(kTime, Entry(12, "9.999999999999998"));
  EXPECT_EQ(Value(12), "10");
  EXPECT_EQ(Value(14), "1");  // decades
  RunScreen(kTime, Script(Entry(12, "9.999999999999998")).Key(tui::kKeyAltS));
  EXPECT_EQ(Value(12), "1.0000 E+01");
}

TEST(TableScreenTest, CalculatorOnTopGivesTheScreenBack) {
  Script accepted = Entry(12, "1");
  RunScreen(kTime, accepted);
  const auto screen = Snapshot();
  RunScreen(kTime, Script(accepted).Key(tui::kKeyAltC).Keys("2*3\r").Key(tui::kKeyEsc));
  EXPECT_EQ(Snapshot(), screen) << harness::Dump();
  // Alt-C while typing: the typing goes on after the calculator.
  RunScreen(kTime,
            Script().Key(tui::kKeyEnd).Keys("4").Key(tui::kKeyAltC).Key(tui::kKeyEsc).Keys("2\r"));
  // The 4 typed before the calculator and the 2 typed after it form one entry, so opening it must
  // neither clear the field nor move the selection from the last row.
  EXPECT_EQ(Value(16), "42");
}

TEST(TableScreenTest, LeavingGivesTheScreenBack) {
  // RunScreen expects the category to stay open, so this test sets up the screen itself. The
  // snapshot must be taken after the shell is drawn and before RunCategory paints over it.
  harness::StartHeadless();
  DrawShellScreen();
  const auto screen = Snapshot(1, 24);
  harness::Feed(Script(Entry(3, "7")).Key(tui::kKeyEsc));
  RunCategory(kTime, ItemOf(kTime));
  EXPECT_EQ(Snapshot(1, 24), screen) << harness::Dump();
  // A single Esc both drops the unfinished entry and leaves the category.
  harness::Feed(Script().Keys("5").Key(tui::kKeyEsc));  // Esc while typing
  RunCategory(kPlaneAngle, ItemOf(kPlaneAngle));
  EXPECT_EQ(Snapshot(1, 24), screen) << harness::Dump();
}

}  // namespace
}  // namespace calc
