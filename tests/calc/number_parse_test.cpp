/*
 * Pins how typed text becomes a number and when it is refused. ParseNumber is strict: it gives
 * either errorPos 0 and a value, or a position counted from 1 and the value 0. ParseNumberLenient
 * gives just a value, 0 for text it can't read. CheckExponent works on the texts of two operands
 * and estimates the power of ten of each.
 */
#include "calc/entry/number_parse.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

struct ParseCase {
  const char* text;
  double value;
  bool ok;
};

class StrictParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StrictParse, ReadsOrRefuses) {
  const ParseCase& c = GetParam();
  ParsedNumber p = ParseNumber(c.text);
  if (c.ok) {
    EXPECT_EQ(p.errorPos, 0) << c.text;
    EXPECT_DOUBLE_EQ(p.value, c.value) << c.text;
  } else {
    EXPECT_NE(p.errorPos, 0) << c.text;
    EXPECT_EQ(p.value, 0) << c.text;
  }
}

// Leading blanks pass, trailing ones don't, and a lone point reads as 0. Too small an exponent
// gives 0 without an error, as in 1E-4998, but 1E400 is refused because it doesn't fit a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrictParse,
    ::testing::Values(ParseCase{"12", 12, true}, ParseCase{"  -3.5", -3.5, true},
                      ParseCase{"+7", 7, true}, ParseCase{".", 0, true}, ParseCase{"5.", 5, true},
                      ParseCase{".5", 0.5, true}, ParseCase{"-.5", -0.5, true},
                      ParseCase{"1E3", 1000, true}, ParseCase{"1e-3", 0.001, true},
                      ParseCase{"2.5E+2", 250, true}, ParseCase{"1E4998", 0, false},
                      ParseCase{"1E-4998", 0, true}, ParseCase{"1E4999", 0, false},
                      ParseCase{"", 0, false}, ParseCase{"   ", 0, false}, ParseCase{"-", 0, false},
                      ParseCase{"E5", 0, false}, ParseCase{"5E", 0, false},
                      ParseCase{"5E+", 0, false}, ParseCase{"1.2.3", 0, false},
                      ParseCase{"12 ", 0, false}, ParseCase{"1x", 0, false},
                      ParseCase{"--5", 0, false}, ParseCase{"1E400", 0, false}));

TEST(StrictParseTest, ErrorPositionIsTheFirstUnusableCharacter) {
  EXPECT_EQ(ParseNumber("12x4").errorPos, 3);
  // Empty text has no character to blame, so the position is one past its end.
  EXPECT_EQ(ParseNumber("").errorPos, 1);
  EXPECT_EQ(ParseNumber("1.2.3").errorPos, 4);
}

TEST(LenientParse, CompletesPointsAndGivesZeroOnError) {
  const ParseCase cases[] = {{"", 0, true},
                             {".25", 0.25, true},
                             {"-.5", -0.5, true},
                             {"5.", 5, true},
                             {"1.609344E+3", 1609.344, true},
                             {"abc", 0, true},
                             {"6.213e-6", 6.213e-6, true}};
  for (const ParseCase& c : cases) EXPECT_DOUBLE_EQ(ParseNumberLenient(c.text), c.value) << c.text;
}

TEST(ExponentGuard, EffectiveExponentEstimatesTheDigitsBeforeThePoint) {
  // Digits before the point add to the written exponent, less one: 12.5E299 gives 299 + 2 - 1 =
  // 300, and .5E400 gives 400 + 0 - 1 = 399. The limit is 300 either way, so 301 and -301 fail.
  // Only a capital E is seen, so 5e400 counts as exponent 0.
  const struct {
    const char* text;
    double exponent;
    bool failed;
    bool exponentError;
  } cases[] = {
      {"12.5E299", 300, false, false},
      {"125E299", 301, true, false},
      {".5E400", 399, true, false},
      {"5E+", 0, true, true},
      {"5E", 0, true, true},
      {"-3E-301", -301, true, false},
      {"3E-300", -300, false, false},
      {"1234", 0, false, false},
      {"5e400", 0, false, false},
      {"+8.00000000000000E+0000", 0, false, false},
      {"-1.50000000000000E+0300", 300, false, false},
  };
  for (const auto& c : cases) {
    ExponentCheck check = CheckExponent(c.text, "");
    EXPECT_EQ(check.e1, c.exponent) << c.text;
    EXPECT_EQ(check.failed, c.failed) << c.text;
    EXPECT_EQ(check.errorPos != 0, c.exponentError) << c.text;
  }
}

TEST(ExponentGuard, ChecksBothOperands) {
  ExponentCheck check = CheckExponent("2E10", "3E-20");
  EXPECT_EQ(check.e1, 10);
  EXPECT_EQ(check.e2, -20);
  EXPECT_FALSE(check.failed);
  // One operand beyond the limit is enough to fail the pair, even the second.
  EXPECT_TRUE(CheckExponent("2", "1E301").failed);
}

}  // namespace
}  // namespace calc
