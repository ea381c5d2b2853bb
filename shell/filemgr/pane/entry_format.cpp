/*
 * Turns list entries into the fixed-width text of a pane line, and shortens counts and paths for
 * display. FormatEntryLine joins the name, size, date, time and attribute letters; the helpers pad
 * their parts so that the columns line up from one line to the next.
 */
#include "shell/filemgr/pane/entry_format.h"

#include "base/text.h"
#include "host/dos/packed_time.h"
#include "tui/path.h"
#include "tui/text.h"

namespace filemgr {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Digits(int value, int width, char fill) {
  return tui::AlignRight(std::to_string(value), width, fill);
}

// The name field, then "." and the extension, in 13 columns.
std::string NameText(const DirEntry& e) {
  // The mark, eight characters of name, the dot and three of extension make up the 13 columns.
  std::string name = e.nameField;
  if (!e.extension.empty()) name += "." + e.extension;
  return tui::AlignLeft(name, 13, ' ');
}

}  // namespace

std::string DateText(uint32_t packed, bool dualPane) {
  dos::DateTime dt = dos::UnpackTime(packed);
  // A month outside 1 to 12 is shown as January, which also keeps the index into kMonths in range.
  int month = dt.month >= 1 && dt.month <= 12 ? dt.month : 1;
  if (dualPane) {
    // Padding to four digits makes sure that substr finds the last two: 2024 gives "24".
    std::string year = Digits(dt.year, 4, '0');
    return Digits(month, 2, '0') + "/" + Digits(dt.day, 2, '0') + "/" + year.substr(2, 2) + " ";
  }
  return std::string(kMonths[month - 1]) + " " + Digits(dt.day, 2, '0') + "," +
         std::to_string(dt.year) + "    ";
}

std::string TimeText(uint32_t packed) {
  dos::DateTime dt = dos::UnpackTime(packed);
  // 13:05 becomes " 1:05p" and 12:05 stays "12:05p"; the hour after midnight keeps its zero, so
  // 0:30 reads " 0:30a".
  int hour = dt.hour;
  char suffix = 'a';
  if (hour > 12) {
    hour -= 12;
    suffix = 'p';
  } else if (hour == 12) {
    suffix = 'p';
  }
  return Digits(hour, 2, ' ') + ":" + Digits(dt.min, 2, '0') + suffix;
}

std::string FormatEntryLine(const DirEntry& e, const PaneState& pane) {
  std::string name = NameText(e);
  if (!pane.detailView) return name;
  std::string line = name;
  // "<DIR>" stands in the size column, so that the dates line up.
  line += tui::AlignRight(IsDirectory(e.attr) ? "<DIR>" : std::to_string(e.size), 8, ' ');
  line += pane.dualPane ? "  " : "    ";
  line += DateText(e.time, pane.dualPane);
  line += TimeText(e.time);
  // With sizes of up to eight digits, a dual-pane line takes 13 + 8 + 2 + 9 + 6 = 38 columns, just
  // what a 40-column frame leaves inside. The letters fit only in the single pane, where the line
  // comes to 54.
  if (!pane.dualPane) line += "  " + AttrLetters(e.attr) + "  ";
  return line;
}

std::string CountText(int64_t value) {
  if (value < 0 || value > 999999999) return std::to_string(value);
  return base::GroupThousands(value);
}

std::string ShortenedPath(const std::string& path, int room) {
  std::string shown = path.size() > 3 ? tui::StripBackslash(path) : path;
  if (static_cast<int>(shown.size()) <= room) return shown;
  return shown.substr(0, 2) + '\x11' + shown.substr(shown.size() - (room - 3));
}

}  // namespace filemgr
