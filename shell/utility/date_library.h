// Dates as texts of two layouts and as day numbers counted from 1 January
// 1900 (day 0), which cover 1900 to 2078 in 16 bits. Two-digit years below
// 78 are 2000 and later, 78 to 99 the 1900s; a three-digit year also gets
// 1900 added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace utility {

enum DateType {
  kShortYear = 1,  // MM/DD/YY
  kLongYear = 2,   // MM/DD/YYYY
};

constexpr int kFirstYear = 1900;
constexpr int kLastValidYear = 2078;  // the last year a day number holds whole

int DayOf(std::string_view text, DateType type);
int MonthOf(std::string_view text, DateType type);
int YearOf(std::string_view text, DateType type);
bool IsValidDate(std::string_view text, DateType type);
uint16_t DayNumber(std::string_view text, DateType type);
std::string DateFromNumber(uint16_t n, DateType type);
// Two-digit years are the year modulo 100 ("00" for 2000).
std::string FormatDate(int day, int month, int year, DateType type);
uint16_t TodayNumber();
// 0 Sunday to 6 Saturday.
int WeekdayOf(std::string_view text, DateType type);

}  // namespace utility
