// Dates and times as DOS takes them typed: "12-31-96", "12/31/1996", "3:04p".
#pragma once

#include <string_view>
#include <vector>

namespace command {

// The numbers of a date or time between the separators, and a trailing a or
// p (in suffix, lower case, '\\0' for none); empty when the text is none.
std::vector<int> DateTimeNumbers(std::string_view text, std::string_view separators, char& suffix);

// A date month-day-year; years below 80 are 20xx, below 100 19xx. False when
// the text is not a date of three numbers (the day is not checked against
// the month).
bool ReadDate(std::string_view text, int& year, int& month, int& day);

}  // namespace command
