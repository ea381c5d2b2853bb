/*
 * Checks the conversion between numbers and roman numerals in both directions. Pairs must convert
 * each way without loss, numerals in any other than the standard form must be flagged invalid, and
 * numbers that can't be written must give empty text.
 */
#include "calc/computer/roman_numerals.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(Roman, ConvertsBothWays) {
  const struct {
    const char* number;
    const char* numeral;
  } cases[] = {{"1", "I"},
               {"4", "IV"},
               {"9", "IX"},
               {"14", "XIV"},
               {"40", "XL"},
               {"90", "XC"},
               {"400", "CD"},
               {"900", "CM"},
               {"1994", "MCMXCIV"},
               {"1993", "MCMXCIII"},
               {"3999", "MMMCMXCIX"},
               {"49", "XLIX"},
               {"2000", "MM"},
               {"3888", "MMMDCCCLXXXVIII"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToRoman(c.number), c.numeral) << c.number;
    RomanValue back = FromRoman(c.numeral);
    EXPECT_EQ(back.numberText, c.number) << c.numeral;
    EXPECT_FALSE(back.invalid) << c.numeral;
  }
}

TEST(Roman, OnlyTheCanonicalFormIsValid) {
  // Some repeat a letter four times, some subtract a letter that may not be subtracted there, and
  // ABC and 12 are no numerals at all.
  for (const char* numeral : {"IIII", "IC", "MMMM", "VX", "XXXX", "IIV", "CMM", "ABC", "12", "IM"})
    EXPECT_TRUE(FromRoman(numeral).invalid) << numeral;
}

TEST(Roman, TextsOutsideFourDigitsGiveNothing) {
  EXPECT_EQ(ToRoman("4000"), "");
  EXPECT_EQ(ToRoman("12345"), "");
  EXPECT_EQ(ToRoman("0"), "");
  // Leading zeros don't count: this is 12.
  EXPECT_EQ(ToRoman("0012"), "XII");
}

}  // namespace
}  // namespace calc
