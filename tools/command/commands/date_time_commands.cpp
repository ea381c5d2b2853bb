// DATE and TIME: show the DOS clock and set it (the host clock stays as it
// is; only the DOS clock's offset changes).
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/clock.h"
#include "tools/command/commands/date_text.h"
#include "tools/command/internal_commands.h"
#include "tools/command/parse/command_line.h"

namespace command {
namespace {

// The order of the && matters: the three numbers are only set, and the clock only touched, once
// ReadDate has succeeded.
bool SetDate(std::string_view text) {
  int year, month, day;
  return ReadDate(text, year, month, day) && host::SetDosDate(year, month, day);
}

bool SetTime(std::string_view text) {
  char suffix;
  std::vector<int> n = DateTimeNumbers(base::TrimBlanks(text), ":.", suffix);
  // One number is enough, minutes and seconds then being 0; a fourth is accepted but not passed
  // on.
  if (n.empty() || n.size() > 4) return false;
  int hour = n[0];
  if (suffix != '\0') {
    if (hour < 1 || hour > 12) return false;
    // The remainder turns 12 into 0 first, so 12a gives 0, 12p gives 12 and 3p gives 15.
    hour = hour % 12 + (suffix == 'p' ? 12 : 0);
  }
  return host::SetDosTime(hour, n.size() > 1 ? n[1] : 0, n.size() > 2 ? n[2] : 0);
}

std::string DateText() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  host::DosDateTime now = host::DosNow();
  char text[40];
  std::snprintf(text, sizeof text, "%s %02d-%02d-%04d", kDays[now.dayOfWeek % 7], now.month,
                now.day, now.year);
  return text;
}

std::string TimeText() {
  host::DosDateTime now = host::DosNow();
  // Hours 0 and 12 both show as 12, and 13 shows as 1; the letter after the time tells them apart.
  int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
  char text[40];
  std::snprintf(text, sizeof text, "%2d:%02d:%02d.%02d%c", hour, now.minute, now.second,
                now.hundredths, now.hour < 12 ? 'a' : 'p');
  return text;
}

// Shows the value, then asks for a new one until it is valid or empty.
void AskAndSet(const Invocation& call, const std::string& current, const char* question,
               const char* invalid, bool (*set)(std::string_view)) {
  // A value on the command line is tried first without showing the current one; if it is refused,
  // the user is asked just as if none had been given.
  std::string_view given = base::TrimBlanks(call.tail);
  if (!given.empty()) {
    if (set(given)) return;
    SayLine(call.streams, invalid);
  } else {
    SayLine(call.streams, current);
  }
  std::string answer;
  for (;;) {
    Say(call.streams, question);
    // The tests run in this order so that the end of input or an empty answer leaves the loop with
    // the clock unchanged, and set sees only text that is not blank.
    if (!ReadLine(call.streams, answer) || base::TrimBlanks(answer).empty() || set(answer)) return;
    SayLine(call.streams, invalid);
  }
}

}  // namespace

void DateCommand(Interpreter&, const Invocation& call) {
  AskAndSet(call, "Current date is " + DateText(), "Enter new date (mm-dd-yy): ", "Invalid date",
            SetDate);
}

void TimeCommand(Interpreter&, const Invocation& call) {
  AskAndSet(call, "Current time is " + TimeText(), "Enter new time: ", "Invalid time", SetTime);
}

}  // namespace command
