
/*
 * Turns typed dates and times into numbers. DateTimeNumbers splits the text at the separators its
 * caller names, and ReadDate builds on it with month-day-year order, the century rule and range
 * checks.
 */
#include "tools/command/commands/date_text.h"

#include "base/text.h"
#include "tools/command/parse/command_line.h"

namespace command {

std::vector<int> DateTimeNumbers(std::string_view text, std::string_view separators, char& suffix) {
  std::vector<int> numbers;
  suffix = '\0';
  // Below zero means no digit since the last separator, so a leading or doubled separator fails.
  int value = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 9999) return {};
    } else if (separators.find(c) != std::string_view::npos && value >= 0) {
      numbers.push_back(value);
      value = -1;
    } else if ((c == 'a' || c == 'A' || c == 'p' || c == 'P') && suffix == '\0' && value >= 0) {
      suffix = static_cast<char>(c | 0x20);
    } else {
      return {};
    }
  }
  if (value >= 0) numbers.push_back(value);
  return numbers;
}

bool ReadDate(std::string_view text, int& year, int& month, int& day) {
  char suffix;
  std::vector<int> n = DateTimeNumbers(base::TrimBlanks(text), "-/.", suffix);
  if (n.size() != 3 || suffix != '\0') return false;
  month = n[0];
  day = n[1];
  // 96 gives 1996, 5 gives 2005, and 100 or more stands as typed.
  year = n[2] < 80 ? 2000 + n[2] : n[2] < 100 ? 1900 + n[2] : n[2];
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace command
