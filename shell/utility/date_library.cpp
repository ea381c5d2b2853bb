/*
 * Converts dates between texts, their parts and 16-bit day numbers. Reading a text goes through
 * DigitRow, which brings it to a plain row of digits, and Digits, which picks the month, day or
 * year from fixed positions. NumberOf and DateFromNumber are inverse calculations for valid dates,
 * and weekdays follow from the day number. Nothing is kept between calls.
 */
#include "shell/utility/date_library.h"

#include <cstdio>
#include <vector>

#include "host/clock.h"

namespace utility {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of the three fields in a row: a text with separators is taken
// apart at them, each group padded with zeros in front to its width (2, 2,
// and 2 or 4) or cut to it.
std::string DigitRow(std::string_view text, DateType type) {
  bool onlyDigits = true;
  for (char c : text) onlyDigits = onlyDigits && IsDigit(c);
  // A text of digits alone is taken as it stands, without padding. An empty text also ends here;
  // its month and day then read as 0, which IsValidDate refuses.
  if (onlyDigits) return std::string(text);
  std::vector<std::string> groups(1);
  for (char c : text) {
    if (IsDigit(c)) {
      groups.back() += c;
    } else if (groups.size() < 3) {
      groups.emplace_back();
    } else {
      break;
    }
  }
  groups.resize(3);
  if (groups[2].size() > 4) groups[2].resize(4);
  const size_t widths[3] = {2, 2, type == kShortYear ? 2u : 4u};
  std::string row;
  for (int i = 0; i < 3; ++i) {
    std::string g = groups[i];
    if (g.size() < widths[i]) g.insert(0, widths[i] - g.size(), '0');
    // As a long date, "3/7/2024" becomes "03072024".
    row += g.substr(0, widths[i]);
  }
  return row;
}

// The number of the digits from position `first` (from 0), `count` long; a
// missing digit counts as 0.
int Digits(const std::string& row, size_t first, size_t count) {
  int value = 0;
  for (size_t i = first; i < first + count; ++i) {
    value = value * 10 + (i < row.size() && IsDigit(row[i]) ? row[i] - '0' : 0);
  }
  return value;
}

int MapYear(int year) {
  // Examples: 24 gives 2024, 85 gives 1985 and 124 gives 2024.
  if (year < 78) return 2000 + year;
  if (year < 1000) return 1900 + year;
  return year;
}

// Dividing by 4 is enough for 1900 to 2078: 1900 is the only exception in that range, as 2000 was
// a leap year.
bool IsLeap(int year) { return year != 1900 && year != 0 && year % 4 == 0; }

int DaysIn(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeap(year) ? 29 : 28;
    default:
      return 31;
  }
}

uint16_t NumberOf(int day, int month, int year) {
  if (year == 1900 && month == 1) return static_cast<uint16_t>(day - 1);
  if (year == 1900 && month == 2) return static_cast<uint16_t>(day + 30);
  int32_t m = month - 3;
  int32_t y = year - 1900;
  if (month <= 2) {
    m = month + 9;
    --y;
  }
  // Years start in March here, so that the leap day falls at the end and January and February
  // belong to the year before. Four years have 1461 days, and (m * 153 + 2) / 5 is the days before
  // month m: 0 for March, 31 for April, 61 for May. 1 March 2000 gives 36525 + 0 + 1 + 58 = 36584.
  int32_t n = y * 1461 / 4 + (m * 153 + 2) / 5 + day + 58;
  return static_cast<uint16_t>(n);
}

}  // namespace

int MonthOf(std::string_view text, DateType type) { return Digits(DigitRow(text, type), 0, 2); }
int DayOf(std::string_view text, DateType type) { return Digits(DigitRow(text, type), 2, 2); }
int YearOf(std::string_view text, DateType type) {
  return MapYear(Digits(DigitRow(text, type), 4, type == kShortYear ? 2 : 4));
}

bool IsValidDate(std::string_view text, DateType type) {
  int day = DayOf(text, type), month = MonthOf(text, type), year = YearOf(text, type);
  if (day < 1 || day > 31 || month < 1 || month > 12) return false;
  if (year > kLastValidYear || (year >= 100 && year < kFirstYear)) return false;
  return day <= DaysIn(month, year);
}

// Does not check the date: 02/30/2001 gets the number of 2 March 2001. Call IsValidDate first for
// typed texts.
uint16_t DayNumber(std::string_view text, DateType type) {
  return NumberOf(DayOf(text, type), MonthOf(text, type), YearOf(text, type));
}

std::string DateFromNumber(uint16_t n, DateType type) {
  if (n <= 58) {
    return n > 30 ? FormatDate(n - 30, 2, 1900, type) : FormatDate(n + 1, 1, 1900, type);
  }
  // Undoes the March-based count: 36584 gives c = 146103, which is 100 years with 3 left over, and
  // so 1 March 2000. Values of m above 9 are January and February of the next calendar year.
  int32_t c = 4 * static_cast<int32_t>(n) - 233;
  int year = c / 1461 + 1900;
  int32_t d = (c % 1461) / 4 * 5 + 2;
  int m = d / 153;
  int day = (d % 153) / 5 + 1;
  int month = m + 3;
  if (m > 9) {
    month = m - 9;
    ++year;
  }
  return FormatDate(day, month, year, type);
}

std::string FormatDate(int day, int month, int year, DateType type) {
  int shownYear = year;
  if (type == kShortYear) {
    shownYear = ((year % 100) + 100) % 100;
  } else if (year < kFirstYear) {
    shownYear = year < 78 ? 2000 + year : 1900 + year;
  }
  char text[16];
  std::snprintf(text, sizeof text, type == kShortYear ? "%02d/%02d/%02d" : "%02d/%02d/%d",
                month % 100, day % 100, shownYear);
  return text;
}

uint16_t TodayNumber() {
  host::DosDateTime now = host::DosNow();
  return DayNumber(FormatDate(now.day, now.month, now.year, kLongYear), kLongYear);
}

// Day 0, 1 January 1900, was a Monday, hence the + 1.
int WeekdayOf(std::string_view text, DateType type) { return (DayNumber(text, type) + 1) % 7; }

}  // namespace utility
