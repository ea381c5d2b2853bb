/*
 * Lets the user set the clock in a small window. The current time becomes a nine-character text
 * such as 09:05:07p, the field edits that text in place, and only an accepted text is turned back
 * into a 24-hour time and set. Both directions rely on the same fixed positions: hour at 0, minute
 * at 3, second at 6, half of the day at 8.
 */
#include <cstdio>

#include "base/colours.h"
#include "host/clock.h"
#include "shell/utility/clock_field.h"
#include "shell/utility/clock_windows.h"
#include "tui/tui.h"

namespace utility {
namespace {

// Both characters must be digits; nothing here checks them.
int Number(const std::string& text, size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::string TimeText12(int hour, int minute, int second) {
  // 0 and 12 both show as 12, and 13 as 1.
  int shown = hour % 12 == 0 ? 12 : hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d%c", shown, minute, second, hour < 12 ? 'a' : 'p');
  std::string s = text;
  // An hour of one digit gives eight characters, so 9:05:07a becomes 09:05:07a.
  return s.size() == 8 ? "0" + s : s;
}

bool IsValidTimeText(const std::string& text) {
  if (text.size() != 9) return false;
  int hour = Number(text, 0), minute = Number(text, 3), second = Number(text, 6);
  return hour >= 1 && hour <= 12 && minute <= 59 && second <= 59;
}

int HourOfTimeText(const std::string& text) {
  int hour = Number(text, 0);
  char half = text[8];
  bool pm = half == 'P' || half == 'p';
  // 1p gives 13 and 12p stays 12; 12a becomes 0 below.
  if (pm && hour != 12) hour += 12;
  if (!pm && hour == 12) hour = 0;
  return hour;
}

void TimeOfDay() {
  host::DosDateTime now = host::DosNow();
  std::string text = TimeText12(now.hour, now.minute, now.second);
  tui::OpenWindow(27, 10, 53, 14, base::kBlack, base::kLightGrey, 7);
  tui::WriteCentered(10, base::kRed, base::kLightGrey, " TIME OF DAY ");
  tui::WriteCentered(12, base::kRed, base::kLightGrey, "Enter Time:         ");
  if (EditClockField(text, WindowClockField("dd:dd:ddh", IsValidTimeText))) {
    host::SetDosTime(HourOfTimeText(text), Number(text, 3), Number(text, 6));
  }
  tui::CloseWindow();
}

}  // namespace utility
