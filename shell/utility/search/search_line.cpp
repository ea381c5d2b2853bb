/*
 * Formats the rows of a search's result list, one in fixed columns for each file and a heading for
 * each folder, without touching the list file itself.
 */
#include "shell/utility/search/search_line.h"

#include <cstdio>

#include "host/dos/packed_time.h"
#include "tui/text.h"

namespace utility {
namespace {

constexpr const char* kMonths[12] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                     "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

std::string SizeColumn(int64_t size) {
  std::string digits = std::to_string(size);
  if (digits.size() >= static_cast<size_t>(kFoundSizeWidth)) return digits;
  return std::string(kFoundSizeWidth - digits.size(), ' ') + digits;
}

}  // namespace

std::string FoundLine(const std::string& name, int64_t size, uint32_t packedTime) {
  dos::DateTime t = dos::UnpackTime(packedTime);
  // A month outside 1 to 12 is shown as January, which keeps the index into kMonths in range.
  int month = t.month >= 1 && t.month <= 12 ? t.month : 1;
  // 13 becomes 1, while 12 and 0 stay as they are.
  int hour = t.hour > 12 ? t.hour - 12 : t.hour;
  char when[32];
  std::snprintf(when, sizeof when, "%02d,%04d    %2d:%02d%c", t.day % 100, t.year % 10000, hour,
                t.min % 100, t.hour >= 12 ? 'p' : 'a');
  return "     " + tui::AlignLeft(name, 13, ' ') + SizeColumn(size) + "    " + kMonths[month - 1] +
         when;
}

std::string FoundHeading(const std::string& dir) {
  if (dir.size() == 3 || dir.empty() || dir.back() != '\\') return dir;
  return dir.substr(0, dir.size() - 1);
}

}  // namespace utility
