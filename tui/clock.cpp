/*
 * Formats the host's DOS time and date as text and draws both side by side on row 1.
 */
#include "tui/clock.h"

#include <cstdio>

#include "host/clock.h"
#include "tui/screen.h"

namespace tui {

namespace {
constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr uint8_t kClockAttr = 112;
}  // namespace

std::string TimeText() {
  host::DosDateTime t = host::DosNow();
  // Hours 0 and 12 both show as 12: 0:05:09 gives "12:05:09am", 13:05:09 gives "1:05:09pm".
  int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d%s", hour, t.minute, t.second,
                t.hour < 12 ? "am" : "pm");
  return text;
}

std::string DateText() {
  host::DosDateTime t = host::DosNow();
  char text[24];
  std::snprintf(text, sizeof text, "%s %d/%d/%02d  ", kDayNames[t.dayOfWeek % 7], t.month, t.day,
                t.year % 100);
  return text;
}

void ShowClock() {
  // The blanks wipe the tail of a longer earlier text; "12:59:59pm" plus two fills columns 1 to
  // 12, just short of the date.
  FastWrite(1, 1, kClockAttr, TimeText() + "  ");
  FastWrite(13, 1, kClockAttr, DateText());
}

}  // namespace tui
