/*
 * Lets the user set the date in a small window. Today's date is put in the field as
 * month/day/year, and the edited text reaches the clock only when the field is accepted, with
 * IsSettableDate as its check.
 */
#include <cstdio>

#include "base/colours.h"
#include "host/clock.h"
#include "shell/utility/clock_field.h"
#include "shell/utility/clock_windows.h"
#include "shell/utility/date_library.h"
#include "tui/tui.h"

namespace utility {
namespace {

// DOS dates begin in 1980; the calendar's sheets end with 2077.
constexpr int kFirstDosYear = 1980;
constexpr int kLastCalendarYear = 2077;

}  // namespace

bool IsSettableDate(const std::string& text) {
  // Tested first, so that the year is taken only from a text that is a real date.
  if (!IsValidDate(text, kLongYear)) return false;
  int year = YearOf(text, kLongYear);
  return year >= kFirstDosYear && year <= kLastCalendarYear;
}

void TodaysDate() {
  host::DosDateTime now = host::DosNow();
  char start[16];
  std::snprintf(start, sizeof start, "%02d/%02d/%04d", now.month, now.day, now.year);
  std::string text = start;
  tui::OpenWindow(27, 10, 54, 14, base::kBlack, base::kLightGrey, 7);
  tui::WriteCenteredIn(27, 54, 10, base::kRed, base::kLightGrey, " TODAY'S DATE ");
  tui::WriteCentered(12, base::kRed, base::kLightGrey, "Enter Date:         ");
  if (EditClockField(text, WindowClockField("dd/dd/dddd", IsSettableDate))) {
    // The text runs month, day, year, but the clock takes the year first.
    host::SetDosDate(YearOf(text, kLongYear), MonthOf(text, kLongYear), DayOf(text, kLongYear));
  }
  tui::CloseWindow();
}

}  // namespace utility
