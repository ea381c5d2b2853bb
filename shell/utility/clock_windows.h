// The windows of the utility menu that read and set the DOS clock and show a
// month sheet. Setting the time or date changes the DOS clock only (the
// offset the host layer keeps to the host's clock); files keep host times.
#pragma once

#include <string>

namespace utility {

// " Change The Time ": the time as 9 characters, 12:15:07a.
void TimeOfDay();
// " Change The Date ": MM/DD/YYYY; only dates that the calendar and DOS both
// hold (1980 to 2077) are taken.
void TodaysDate();
// " Calendar ": a month sheet with today in red, paged by month and year.
void Calendar();

// The start text of the time field for a time of day.
std::string TimeText12(int hour, int minute, int second);
// A time text as the field holds it, valid or not: hour above 12 or 0, or
// minutes or seconds above 59, are not.
bool IsValidTimeText(const std::string& text);
// The hour (0 to 23) of a valid time text.
int HourOfTimeText(const std::string& text);
// A date text MM/DD/YYYY that may be set.
bool IsSettableDate(const std::string& text);

}  // namespace utility
