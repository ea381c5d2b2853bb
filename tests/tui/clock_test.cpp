/*
 * Starts a headless screen at a fixed date and time, then checks the clock's texts and how they
 * are drawn over the top row.
 */
#include "tui/clock.h"

#include <gtest/gtest.h>

#include "host/clock.h"
#include "tests/harness/harness.h"

namespace {

struct TimeCase {
  const char* clock;
  const char* time;
  const char* date;
};

// Midnight and noon both show as 12. Hour, month and day lose their leading zero, while minutes
// and seconds keep theirs. The date text ends in two spaces.
TEST(ClockTest, TimeAndDateTexts) {
  const TimeCase cases[] = {
      {"1996-12-31 00:05:09", "12:05:09am", "Tue 12/31/96  "},
      {"1996-12-31 09:05:09", "9:05:09am", "Tue 12/31/96  "},
      {"1996-12-31 12:30:00", "12:30:00pm", "Tue 12/31/96  "},
      {"2001-01-01 13:00:00", "1:00:00pm", "Mon 1/1/01  "},
      {"2001-01-01 23:59:59", "11:59:59pm", "Mon 1/1/01  "},
  };
  for (const TimeCase& c : cases) {
    harness::StartHeadless({}, c.clock);
    EXPECT_EQ(tui::TimeText(), c.time) << c.clock;
    EXPECT_EQ(tui::DateText(), c.date) << c.clock;
  }
}

TEST(ClockTest, ShorterTimeLeavesNoStrayCharacters) {
  harness::StartHeadless({}, "1996-12-31 12:59:59");
  tui::ShowClock();
  EXPECT_EQ(harness::Text(1, 1, 26), "12:59:59pm  Tue 12/31/96  ");
  EXPECT_EQ(harness::Attr(1, 1), 112);
  EXPECT_EQ(harness::Attr(26, 1), 112);
  // A tick is about 1/18.2 of a second, so 19 are just enough to pass one full second.
  host::PassTicks(19);  // a second and a bit
  tui::ShowClock();
  // The time is one character shorter, and a third space after it keeps the date in its column.
  EXPECT_EQ(harness::Text(1, 1, 26), "1:00:00pm   Tue 12/31/96  ");
}

}  // namespace
