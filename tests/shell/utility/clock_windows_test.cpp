// The time, date and calendar windows on a fixed DOS clock.
#include "shell/utility/clock_windows.h"

#include <gtest/gtest.h>

#include <ctime>

#include "host/clock.h"
#include "host/machine.h"
#include "tests/harness/harness.h"
#include "tui/tui.h"

namespace utility {
namespace {

using harness::Script;

// Runs a window; false when the script ended while it waited.
bool Open(void (*window)(), const Script& script, const char* clock = harness::kDefaultClock) {
  harness::StartHeadless(script, clock);
  // ScriptEnded unwinds out of the window while it waits for input, leaving the screen as it was
  // drawn, so tests can still read it after a false result. A true result means the window closed
  // by itself.
  try {
    window();
  } catch (const harness::ScriptEnded&) {
    return false;
  }
  return true;
}

int Beeps2000() {
  int n = 0;
  // Each comparison adds 1 or 0, so beeps of another pitch or length are not counted.
  for (const host::Beeped& b : harness::Beeps()) n += b.freq == 2000 && b.ms == 50;
  return n;
}

// The empty script leaves the window open with its opening text. The 24-hour clock becomes a
// 12-hour one: hour 0 shows as 12 with a, hour 12 as 12 with p, and 13:05:09 as 01:05:09p.
TEST(TimeOfDay, TheStartText) {
  const struct {
    const char* clock;
    const char* text;
  } cases[] = {{"1996-12-31 00:15:07", "12:15:07a"},
               {"1996-12-31 12:00:00", "12:00:00p"},
               {"1996-12-31 13:05:09", "01:05:09p"},
               {"1996-12-31 23:59:59", "11:59:59p"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(Open(TimeOfDay, Script(), c.clock));
    EXPECT_EQ(harness::Text(42, 12, 9), c.text) << c.clock;
  }
  // These checks read the screen left by the last case of the loop.
  EXPECT_TRUE(harness::Text(27, 10, 27).find(" TIME OF DAY ") != std::string::npos);
  EXPECT_EQ(harness::Attr(42, 12), tui::MakeAttr(11, 7));
  EXPECT_EQ(harness::CursorCol(), 42);
}

TEST(TimeOfDay, AnHourOf13BeepsAndAValidTimeIsSet) {
  time_t hostBefore = std::time(nullptr);
  Script s;
  // The field opens as 02:15:07p, and typing over the hour makes it 13:15:07p, which is refused
  // with the window still open. Home, 12, End and A then turn the same field into 12:15:07a.
  s.Keys("13\r");                                                 // beeps, stays
  s.Key(tui::kKeyHome).Keys("12").Key(tui::kKeyEnd).Keys("A\r");  // 12:15:07a is 00 hours
  ASSERT_TRUE(Open(TimeOfDay, s, "1996-12-31 14:15:07"));
  EXPECT_EQ(Beeps2000(), 1);
  host::DosDateTime now = host::DosNow();
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 15);
  EXPECT_EQ(now.second, 7);
  EXPECT_EQ(now.day, 31);
  // The clock on row 1 follows; the host's clock does not move.
  tui::ShowClock();
  EXPECT_EQ(harness::Text(1, 1, 10), "12:15:07am");
  EXPECT_LE(std::time(nullptr) - hostBefore, 5);
}

// The minutes case moves three places right, from the first hour digit to the tens of the minutes,
// where 6 turns 02:15:07p into 02:65:07p. Enter beeps and keeps the window open, so Esc is needed
// to leave. The letter x is not accepted, so the Enter after it finds an unedited field and closes
// without a beep.
TEST(TimeOfDay, NothingIsSetWithoutAnEditedValidTime) {
  const struct {
    const char* what;
    Script script;
    int beeps;
  } cases[] = {
      {"Enter at once", Script().Keys("\r"), 0},
      {"Esc after typing", Script().Keys("0").Key(tui::kKeyEsc), 0},
      {"a right click", Script().Keys("0").Click(5, 5, 2), 0},
      {"minutes above 59, then Esc",
       Script()
           .Key(tui::kKeyRight)
           .Key(tui::kKeyRight)
           .Key(tui::kKeyRight)
           .Keys("6\r")
           .Key(tui::kKeyEsc),
       1},
      {"a letter where a digit belongs", Script().Keys("x\r"), 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Open(TimeOfDay, c.script, "1996-12-31 14:15:07")) << c.what;
    // An offset of 0 means the DOS clock was never set.
    EXPECT_EQ(host::Machine().clockOffset, 0) << c.what;
    EXPECT_EQ(Beeps2000(), c.beeps) << c.what;
  }
}

// Accepted dates must exist in the calendar and lie between 01/01/1980 and 12/31/2077. February 29
// passes in 1996 and 2000 but not in 1997, and the days on either side of the range, 12/31/1979
// and 01/01/2078 onwards, are outside it.
TEST(TodaysDate, OnlyDatesTheCalendarAndDosHoldAreTaken) {
  EXPECT_FALSE(Open(TodaysDate, Script()));
  EXPECT_EQ(harness::Text(42, 12, 10), "12/31/1996");
  const struct {
    const char* typed;
    bool taken;
  } cases[] = {
      {"02/29/1996", true},  {"02/29/1997", false}, {"04/31/1996", false},
      {"12/31/2077", true},  {"01/01/1980", true},  {"12/31/1979", false},
      {"12/31/2078", false}, {"02/29/2000", true},  {"13/01/1996", false},
  };
  for (const auto& c : cases) {
    // Esc matters only after a refusal, when the window is still open; an accepted date has
    // already closed it and the key stays unread.
    ASSERT_TRUE(Open(TodaysDate, Script().Keys(c.typed).Keys("\r").Key(tui::kKeyEsc))) << c.typed;
    host::DosDateTime now = host::DosNow();
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02d/%02d/%04d", now.month, now.day, now.year);
    // The clock starts at 12/31/1996, which is not among the typed dates, so a match can only come
    // from the date having been set.
    EXPECT_EQ(shown == std::string(c.typed), c.taken) << c.typed;
    EXPECT_EQ(Beeps2000(), c.taken ? 0 : 1) << c.typed;
  }
  // Only digits and the slashes in their places are taken.
  ASSERT_TRUE(Open(TodaysDate, Script().Keys("0a2-/0x3/1997\r")));
  // The a, the hyphen and the x are dropped from 0a2-/0x3/1997, which leaves 02/03/1997.
  EXPECT_EQ(host::DosNow().month, 2);
  EXPECT_EQ(host::DosNow().day, 3);
  EXPECT_EQ(host::DosNow().year, 1997);
}

// The sheet's cell of a day: the column of its weekday, the row of its week.
std::string CellOf(int weekday, int week) {
  // Both arguments count from 0, with Sunday as weekday 0. Columns are 9 apart and rows 2 apart,
  // so Thursday of the first week is at column 12 + 36 = 48, row 10.
  return harness::Text(12 + 9 * weekday, 10 + 2 * week, 2);
}

TEST(Calendar, FebruaryOf1996And1997) {
  // February 1996 starts in weekday column 4, so day d has index 4 + d - 1. The 10th has index 13,
  // which is Saturday of week 1 on row 12; the 29th has index 32, which is Thursday of week 4.
  EXPECT_FALSE(Open(Calendar, Script(), "1996-02-10 09:00:00"));
  EXPECT_TRUE(harness::Row(6).find("FEBRUARY") != std::string::npos);
  EXPECT_TRUE(harness::Row(6).find("1996") != std::string::npos);
  EXPECT_EQ(CellOf(3, 0), "  ");
  EXPECT_EQ(CellOf(4, 0), " 1");  // a Thursday
  EXPECT_EQ(CellOf(4, 4), "29");
  EXPECT_EQ(CellOf(5, 4), "  ");
  EXPECT_EQ(harness::Attr(12 + 9 * 6, 12), tui::MakeAttr(4, 7));  // the 10th, today
  EXPECT_EQ(harness::Attr(12 + 9 * 5, 12), tui::MakeAttr(14, 7));
  EXPECT_EQ(harness::Text(12, 8, 3), "SUN");
  EXPECT_EQ(harness::Char(9, 7), 218);
  EXPECT_EQ(harness::Char(72, 21), 217);
  EXPECT_EQ(harness::Char(18, 9), 197);
  EXPECT_EQ(harness::Char(19, 4), 0x1F);
  EXPECT_EQ(harness::Char(67, 4), 0x10);

  // A year on: 1997 starts February on a Saturday and has 28 days; today's
  // day is no longer marked.
  EXPECT_FALSE(Open(Calendar, Script().Key(tui::kKeyRight), "1996-02-10 09:00:00"));
  // February 1997 starts in column 6, so the 28th has index 33, Friday of week 4, and the 10th has
  // index 15, Monday of week 2 on row 14.
  EXPECT_TRUE(harness::Row(6).find("1997") != std::string::npos);
  EXPECT_EQ(CellOf(6, 0), " 1");
  EXPECT_EQ(CellOf(5, 4), "28");
  EXPECT_EQ(CellOf(6, 4), "  ");
  EXPECT_EQ(harness::Attr(12 + 9 * 1, 14), tui::MakeAttr(14, 7));  // the 10th
}

TEST(Calendar, AfterSettingADateOf2000ItOpensOnThatMonth) {
  // Both windows run in one headless session, because Open starts a session with its own clock,
  // and calling it for each window would lose the date just set.
  auto dateThenCalendar = [] {
    TodaysDate();
    Calendar();
  };
  harness::StartHeadless(Script().Keys("03/05/2000\r"));
  try {
    dateThenCalendar();
  } catch (const harness::ScriptEnded&) {
  }
  EXPECT_TRUE(harness::Row(6).find("MARCH") != std::string::npos) << harness::Dump();
  EXPECT_TRUE(harness::Row(6).find("2000") != std::string::npos);
  // March 2000 starts in column 3, so the 5th has index 7, the Sunday of week 1, and is marked as
  // today.
  EXPECT_EQ(CellOf(3, 0), " 1");  // a Wednesday
  EXPECT_EQ(CellOf(0, 1), " 5");
  EXPECT_EQ(harness::Attr(12, 12), tui::MakeAttr(4, 7));
}

// Up and Right go forward, by a month and by a year; Down and Left go back. From December 1996,
// two Ups reach February 1997 and one Down returns to January. At the last sheet, December 2077, a
// further step changes nothing.
TEST(Calendar, PagingAndItsEnds) {
  const struct {
    const char* what;
    const char* clock;
    Script script;
    const char *month, *year;
  } cases[] = {
      {"PgUp crosses into the year before", "1997-01-10 09:00:00", Script().Key(tui::kKeyPgUp),
       "DECEMBER", "1996"},
      {"PgDn crosses into the next year", "1996-12-10 09:00:00", Script().Key(tui::kKeyPgDn),
       "JANUARY", "1997"},
      {"Down and Up page by months", "1996-12-10 09:00:00",
       Script().Key(tui::kKeyUp).Key(tui::kKeyUp).Key(tui::kKeyDown), "JANUARY", "1997"},
      {"a click on the months' arrows", "1996-06-10 09:00:00", Script().Click(21, 4).Click(21, 4),
       "AUGUST", "1996"},
      {"a click on the years' arrows", "1996-06-10 09:00:00", Script().Click(65, 4), "JUNE",
       "1995"},
      {"Right stays on 2077", "2077-12-10 09:00:00", Script().Key(tui::kKeyRight), "DECEMBER",
       "2077"},
      {"Up stays on December 2077", "2077-12-10 09:00:00", Script().Key(tui::kKeyUp), "DECEMBER",
       "2077"},
      {"a DOS date past 2077 opens on its last sheet", "2090-05-10 09:00:00", Script(), "DECEMBER",
       "2077"},
  };
  for (const auto& c : cases) {
    // None of these scripts closes the calendar, so false is expected and the final sheet can be
    // read.
    EXPECT_FALSE(Open(Calendar, c.script, c.clock)) << c.what;
    EXPECT_TRUE(harness::Row(6).find(c.month) != std::string::npos) << c.what << "\n"
                                                                    << harness::Row(6);
    EXPECT_TRUE(harness::Row(6).find(c.year) != std::string::npos) << c.what << "\n"
                                                                   << harness::Row(6);
  }
  // Down on January 1900 stays there.
  Script back;
  // 96 Lefts lead from 1996 to 1900. The extra Left and the Down after it then have nowhere to go.
  for (int i = 0; i < 96; ++i) back.Key(tui::kKeyLeft);
  back.Key(tui::kKeyLeft).Key(tui::kKeyDown);
  EXPECT_FALSE(Open(Calendar, back, "1996-01-10 09:00:00"));
  EXPECT_TRUE(harness::Row(6).find("JANUARY") != std::string::npos);
  EXPECT_TRUE(harness::Row(6).find("1900") != std::string::npos);
  EXPECT_EQ(CellOf(1, 0), " 1");  // a Monday
  // A button held on an arrow keeps paging.
  EXPECT_FALSE(Open(Calendar, Script().Press(21, 4).Ticks(4).Release(), "1996-06-10 09:00:00"));
  // The press and one page for each of the four ticks it was held.
  EXPECT_TRUE(harness::Row(6).find("NOVEMBER") != std::string::npos) << harness::Row(6);
  // Esc and a right click end it.
  EXPECT_TRUE(Open(Calendar, Script().Key(tui::kKeyEsc)));
  EXPECT_TRUE(Open(Calendar, Script().Click(40, 12, 2)));
}

}  // namespace
}  // namespace utility
