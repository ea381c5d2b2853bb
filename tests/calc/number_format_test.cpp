/*
 * Checks the number displays in two ways. Tables of examples fix the exact text for chosen values,
 * where rounding, carries and the switch to an exponent show. A sweep then takes values around the
 * powers of ten, formats each one in Real, Scientific and calculator form, reads the text back
 * with ParseNumber and compares it with the value. ShownDigits tells the sweep how many digits a
 * display can keep, and so how close the value read back must be.
 */
#include "calc/entry/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "calc/calculator/expression.h"
#include "calc/entry/number_parse.h"

namespace calc {
namespace {

// The digits field means significant digits to FormatReal but decimals to FormatScientific:
// 1234.5678 with 4 gives 1235 in one and 1.2346 E+03 in the other.
struct DisplayCase {
  double x;
  int digits;
  const char* text;
};

class RealFormat : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(RealFormat, ShowsTheValue) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(FormatReal(c.x, c.digits), c.text) << c.x << " with " << c.digits << " digits";
}

// A carry must move the point: 9.9996 at 4 digits rounds up to 10. Rounding left of the point
// fills with zeros, so 1234.5678 at 2 digits is 1200. Trailing zeros are dropped, but the exponent
// form keeps one decimal, as in 1.0 E+20.
INSTANTIATE_TEST_SUITE_P(
    Examples, RealFormat,
    ::testing::Values(
        DisplayCase{1234.5678, 15, "1234.5678"}, DisplayCase{2.0 / 3.0, 15, "0.66666666666667"},
        DisplayCase{5E13, 15, "50000000000000"}, DisplayCase{1234.5678, 4, "1235"},
        DisplayCase{0.000123456789, 4, "0.0001235"},
        DisplayCase{0.000123456789, 15, "0.000123456789"}, DisplayCase{1234.5678, 2, "1200"},
        DisplayCase{1E20, 15, "1.0 E+20"}, DisplayCase{3.15576E19, 15, "3.15576 E+19"},
        DisplayCase{2.5E-13, 15, "2.5 E-13"}, DisplayCase{0.05, 15, "0.05"},
        DisplayCase{1234567890123.45, 15, "1234567890123."},
        DisplayCase{9.99999999999999, 15, "10"}, DisplayCase{9.9996, 4, "10"},
        DisplayCase{0.99996, 4, "1"}, DisplayCase{0.099996, 4, "0.1"}, DisplayCase{1, 15, "1"},
        DisplayCase{365.25, 15, "365.25"}, DisplayCase{0.25, 15, "0.25"},
        DisplayCase{1E300, 15, "1.0 E+300"}, DisplayCase{1.5E-300, 15, "1.5 E-300"},
        // A mantissa just below ten keeps its first digit.
        DisplayCase{9.9999999995, 15, "9.9999999995"},
        DisplayCase{9999999999.5, 15, "9999999999.5"},
        DisplayCase{0.9999999995, 15, "0.9999999995"},
        // Fifteen digits before the point are all kept.
        DisplayCase{109939268854424.3, 15, "109939268854420"},
        DisplayCase{5E14, 15, "500000000000000"}, DisplayCase{0, 15, "0"}));

class ScientificFormat : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ScientificFormat, ShowsTheValue) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(FormatScientific(c.x, c.digits), c.text) << c.x << " with " << c.digits << " digits";
}

INSTANTIATE_TEST_SUITE_P(Examples, ScientificFormat,
                         ::testing::Values(DisplayCase{1234.5678, 4, "1.2346 E+03"},
                                           DisplayCase{0.5, 4, "5.0000 E-01"},
                                           DisplayCase{3.15576E19, 4, "3.1558 E+19"},
                                           DisplayCase{1, 4, "1.0000 E+00"},
                                           DisplayCase{9.99999, 4, "1.0000 E+01"},
                                           DisplayCase{0.0999999, 4, "1.0000 E-01"},
                                           DisplayCase{1E300, 4, "1.0000 E+300"},
                                           DisplayCase{0.9999999995, 4, "1.0000 E+00"},
                                           DisplayCase{0.9999999995, 13, "9.9999999950000 E-01"},
                                           DisplayCase{9.9999999995, 13, "9.9999999995000 E+00"},
                                           DisplayCase{0, 4, "0"}));

TEST(E23Format, HasTwentyThreeCharacters) {
  // The width is a sign column, 1 digit, the point, 14 decimals, E, its sign and 4 exponent
  // digits: 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23.
  EXPECT_EQ(FormatE23(-320), "-3.20000000000000E+0002");
  EXPECT_EQ(FormatE23(8), " 8.00000000000000E+0000");
  EXPECT_EQ(FormatE23(0), " 0.00000000000000E+0000");
  // Negative zero has its sign bit set, yet the sign column must stay blank.
  EXPECT_EQ(FormatE23(-0.0), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatE23(1.5E-300), " 1.50000000000000E-0300");
  EXPECT_EQ(FormatE23(2.0 / 3.0), " 6.66666666666667E-0001");
}

TEST(FixedFormat, RoundsToTheDecimals) {
  EXPECT_EQ(FormatFixed(1.23456, 2), "1.23");
  EXPECT_EQ(FormatFixed(9.9996, 3), "10.000");
  // Both -2 and -3 have two characters, so checking the size accepts either rounding.
  EXPECT_EQ(FormatFixed(-2.5, 0).size(), 2u);  // a tie may go either way
  EXPECT_EQ(FormatFixed(1E20, 1), "100000000000000000000.0");
}

TEST(RoundDigitsTest, RoundsByTheLastDigit) {
  // The last digit decides the rounding and is dropped: 1234567 becomes 123456 + 1. In 12996 the
  // carry leaves 1300 with its zeros, but a carry out of the first digit leaves just 1, as for
  // 99996 and 999.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"1234567", "123457"}, {"99996", "1"},  {"12996", "1300"}, {"12340", "1234"},
               {"10456", "1046"},     {"1004", "100"}, {"999", "1"},      {"120", "12"}};
  for (const auto& c : cases) EXPECT_EQ(RoundDigits(c.in), c.out) << c.in;
}

// Values just below, at and just above every power of ten from 1E-10 to 1E15:
// each display reads back as the value to the digits it shows.
struct ShownDisplay {
  // ShownDigits picks its rules by comparing this text, so the names must match there.
  const char* name;
  int setting;  // the digit setting, for the message
  std::function<std::string(double)> format;
  int digits;  // significant digits the display shows at most
};

// The digits a display keeps of x: Real mode cuts a value above 1E12 to 14
// characters and writes a small one within 15 characters; the calculator
// writes one below 1 within 14 and one below 1E-12 with 10 digits.
int ShownDigits(const std::string& name, int digits, double x) {
  // The zero before the point counts too: 0.5 gives 1, and 0.05 gives -floor(-1.3) = 2.
  const int leadingZeros = x < 1 ? -static_cast<int>(std::floor(std::log10(x))) : 0;
  // Thirteen digits and the point fill the 14 characters, as in 1234567890123. with its final
  // point. The cap applies to every display, which can only widen the tolerance.
  if (x >= 1E12 && x < 1E13) digits = std::min(digits, 13);
  if (name == "Real" && x < 1 && x >= 1E-12) digits = std::min(digits, 15 - leadingZeros);
  // For 0.05 this leaves at most 14 - 2 = 12 digits, one fewer than Real mode.
  if (name == "Calculator" && x < 1) digits = x < 1E-12 ? 10 : std::min(digits, 14 - leadingZeros);
  return digits;
}

// Each of the 26 powers gives 3 steps down, 12 relative offsets, the power itself and the next
// double above it: 26 * 17 = 442 values. They are all positive, which the log10 in ShownDigits
// needs.
std::vector<double> AroundPowersOfTen() {
  std::vector<double> values;
  for (int p = -10; p <= 15; ++p) {
    // The single steps below only mean something if they start from the double nearest the power,
    // which std::pow need not return.
    const double power = std::strtod(("1E" + std::to_string(p)).c_str(), nullptr);
    double below = power;
    // The assignment inside the call carries over, so the three values lie one, two and three
    // steps below the power.
    for (int ulps = 1; ulps <= 3; ++ulps) values.push_back(below = std::nextafter(below, 0.0));
    for (double off : {1E-15, 5E-15, 1E-14, 1E-12, 1E-10, 5E-5})
      values.insert(values.end(), {power * (1 - off), power * (1 + off)});
    values.insert(values.end(), {power, std::nextafter(power, 2 * power)});
  }
  return values;
}

TEST(DisplaysNearPowersOfTen, ReadBackAsTheValueInEveryModeAndDigitSetting) {
  std::vector<ShownDisplay> displays;
  // A setting of 15 still shows at most 14 significant digits, hence the min: 2/3 appears as
  // 0.66666666666667.
  for (int d = 2; d <= 15; ++d)
    displays.push_back({"Real", d, [d](double x) { return FormatReal(x, d); }, std::min(d, 14)});
  for (int d = 2; d <= 13; ++d)
    displays.push_back({"Scientific", d, [d](double x) { return FormatScientific(x, d); }, d + 1});
  // The calculator shows the 15-digit word of its result.
  displays.push_back(
      {"Calculator", 14, [](double x) { return FormatCalcResult(FormatE23(x)); }, 14});
  for (double x : AroundPowersOfTen()) {
    for (const ShownDisplay& display : displays) {
      std::string text = display.format(x);
      const size_t blank = text.find(" E");
      // The displays put a blank before the exponent, and ParseNumber takes blanks only at the
      // start, so 1.0 E+20 is read as 1.0E+20.
      if (blank != std::string::npos) text.erase(blank, 1);
      ParsedNumber back = ParseNumber(text);
      ASSERT_EQ(back.errorPos, 0) << text;
      const int digits = ShownDigits(display.name, display.digits, x);
      // This is one to ten units of the last digit shown: with 4 digits it is 1 for x = 1000 and
      // nearly 10 for x = 9999.
      const double tolerance = x * std::pow(10.0, 1 - digits);
      EXPECT_NEAR(back.value, x, tolerance)
          << std::setprecision(17) << x << " in " << display.name << " with " << display.setting
          << " digits shows " << text;
    }
  }
}

}  // namespace
}  // namespace calc
