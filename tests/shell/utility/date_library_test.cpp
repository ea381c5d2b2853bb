/*
 * Checks the date library by converting between text, day numbers, weekdays and the two year
 * layouts. A table of known dates fixes the day numbers first, and a loop over the range then
 * shows that number and text undo each other. The other tests hold the calendar limits, the
 * reading of short years and the weekday numbers against fixed answers.
 */
#include "shell/utility/date_library.h"

#include <gtest/gtest.h>

namespace utility {
namespace {

TEST(DateLibrary, DayNumbers) {
  const struct {
    const char* text;
    DateType type;
    // Day 0 is 01/01/1900, and 1900 has no leap day: 02/28 is 58 and 03/01 is 59.
    int number;
  } cases[] = {
      {"01/01/1900", kLongYear, 0},     {"02/28/1900", kLongYear, 58},
      {"03/01/1900", kLongYear, 59},    {"01/01/1901", kLongYear, 365},
      {"02/29/1996", kLongYear, 35122}, {"02/29/96", kShortYear, 35122},
      {"1/1/00", kShortYear, 36524},    {"01/01/2000", kLongYear, 36524},
      {"12/31/2078", kLongYear, 65378},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.text, c.type), c.number) << c.text;
    EXPECT_EQ(DateFromNumber(static_cast<uint16_t>(c.number), kLongYear),
              FormatDate(DayOf(c.text, c.type), MonthOf(c.text, c.type), YearOf(c.text, c.type),
                         kLongYear))
        << c.text;
  }
  // Every day of the range comes back from its number.
  for (int n = 1; n <= 65378; ++n) {
    std::string text = DateFromNumber(static_cast<uint16_t>(n), kLongYear);
    // ASSERT leaves the test at the first bad day, since one slip could otherwise report thousands
    // of later days.
    ASSERT_TRUE(IsValidDate(text, kLongYear)) << n << " " << text;
    ASSERT_EQ(DayNumber(text, kLongYear), n) << text;
  }
}

TEST(DateLibrary, Validity) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"02/29/1996", true},  {"02/29/1900", false}, {"02/29/1997", false}, {"04/31/1996", false},
      {"04/30/1996", true},  {"12/31/2078", true},  {"01/01/2079", false}, {"13/01/1996", false},
      {"00/10/1996", false}, {"01/00/1996", false}, {"01/32/1996", false}, {"06/15/1899", false},
      {"02/29/2000", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidDate(c.text, kLongYear), c.valid) << c.text;
}

TEST(DateLibrary, YearsOfBothLayouts) {
  EXPECT_EQ(FormatDate(1, 1, 2000, kShortYear), "01/01/00");
  EXPECT_EQ(FormatDate(1, 1, 2000, kLongYear), "01/01/2000");
  // The arguments run day, month, year while the text puts the month first: 5, 3 gives 03/05.
  EXPECT_EQ(FormatDate(5, 3, 2077, kShortYear), "03/05/77");
  EXPECT_EQ(FormatDate(5, 3, 1901, kShortYear), "03/05/01");
  EXPECT_EQ(FormatDate(5, 3, 77, kLongYear), "03/05/2077");
  EXPECT_EQ(FormatDate(5, 3, 78, kLongYear), "03/05/1978");
  // Two digits: below 78 the 2000s, else the 1900s; three digits the 1900s.
  EXPECT_EQ(YearOf("03/05/00", kShortYear), 2000);
  EXPECT_EQ(YearOf("03/05/77", kShortYear), 2077);
  EXPECT_EQ(YearOf("03/05/78", kShortYear), 1978);
  // Three digits count from 1900: 1900 + 150 = 2050.
  EXPECT_EQ(YearOf("3/5/150", kLongYear), 2050);
  EXPECT_EQ(YearOf("03051996", kLongYear), 1996);
  // A short date of 2000 reads back as 2000, not as 1900 or "100".
  EXPECT_EQ(DateFromNumber(DayNumber("03/05/2000", kLongYear), kShortYear), "03/05/00");
  // March 5 is 64 days after January 1 in the leap year 2000: 31 + 29 + 4.
  EXPECT_EQ(DayNumber(DateFromNumber(36524 + 64, kShortYear), kShortYear), 36524 + 64);
}

TEST(DateLibrary, Weekdays) {
  EXPECT_EQ(WeekdayOf("01/01/1900", kLongYear), 1);  // a Monday
  // 35094 days after that Monday leave 3 over full weeks, and 1 + 3 = 4.
  EXPECT_EQ(WeekdayOf("02/01/1996", kLongYear), 4);  // a Thursday
  EXPECT_EQ(WeekdayOf("02/01/1997", kLongYear), 6);
  EXPECT_EQ(WeekdayOf("01/01/2000", kLongYear), 6);
  EXPECT_EQ(WeekdayOf("12/01/2026", kLongYear), 2);
}

}  // namespace
}  // namespace utility
