/*
 * Shows one month at a time in a window and pages through the months and years. Calendar holds the
 * sheet and today's day number; each pass of its loop draws the days, waits for a key or click,
 * and moves the sheet within its year limits. The frame and grid are drawn once, the month line
 * only when the sheet changes. Dates go through the date library as texts with four-digit years,
 * which supplies weekdays, month lengths and the comparison with today.
 */
#include <algorithm>
#include <string>

#include "base/colours.h"
#include "host/clock.h"
#include "shell/utility/clock_windows.h"
#include "shell/utility/date_library.h"
#include "tui/tui.h"

namespace utility {
namespace {

using base::kBlack;
using base::kLightCyan;
using base::kLightGrey;
using base::kRed;
using base::kYellow;

constexpr int kFirstShownYear = 1900, kLastShownYear = 2077;
constexpr int kTopRow = 7, kBottomRow = 21;
constexpr int kLeftCol = 9, kRightCol = 72;
// Day rows are every second row, 10 to 20, with grid lines between them. These six weeks are
// enough: a 31-day month that starts on Saturday needs 6 + 31 = 37 of the 42 cells.
constexpr int kFirstDayRow = 10, kLastDayRow = 20;
constexpr int kCellWidth = 9, kFirstCellCol = 12;
constexpr const char* kMonths[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                     "MAY",       "JUNE",     "JULY",     "AUGUST",
                                     "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

struct Sheet {
  int month, year;
};

void PutChar(int col, int row, uint8_t ch) {
  tui::WriteAt(col, row, kBlack, kLightGrey, std::string(1, static_cast<char>(ch)));
}

bool OnInnerLine(int col) {
  return col > kLeftCol && col < kRightCol && (col - kLeftCol) % kCellWidth == 0;
}

// The straight lines come first, because the corners and crossings are then written over the
// places where they meet.
void DrawGrid() {
  for (int row = kTopRow; row <= kBottomRow; row += 2) {
    tui::HorizLine(kLeftCol + 1, kRightCol - 1, row, kBlack, kLightGrey, 1);
  }
  for (int col = kLeftCol; col <= kRightCol; col += kCellWidth) {
    tui::VertLine(col, kTopRow + 1, kBottomRow - 1, kBlack, kLightGrey, 1);
  }
  for (int row = kTopRow; row <= kBottomRow; row += 2) {
    bool top = row == kTopRow, bottom = row == kBottomRow;
    PutChar(kLeftCol, row, top ? 218 : bottom ? 192 : 195);
    PutChar(kRightCol, row, top ? 191 : bottom ? 217 : 180);
    for (int col = kLeftCol + 1; col < kRightCol; ++col) {
      if (OnInnerLine(col)) PutChar(col, row, top ? 194 : bottom ? 193 : 197);
    }
  }
}

void DrawFrame() {
  tui::OpenWindow(7, 4, 74, 22, kRed, kLightGrey, 7);
  // The names must be written before the grid: the blanks between them cover column 18 and the
  // other inner lines, and would wipe those out on this row.
  tui::WriteAt(12, 8, kRed, kLightGrey,
               "SUN      MON      TUE      WED      THU      FRI      SAT");
  DrawGrid();
  tui::WriteAt(11, 4, kLightCyan, kLightGrey, " Months \x1F \x1E");
  tui::WriteAt(58, 4, kLightCyan, kLightGrey, " Years \x11 \x10");
}

void DrawMonthLine(const Sheet& s) {
  // Month names differ in length, so the row is cleared first; otherwise MARCH would leave the end
  // of FEBRUARY standing.
  tui::ClearArea(9, 6, 71, 6, kBlack, kLightGrey);
  tui::WriteCentered(6, kBlack, kLightGrey, kMonths[s.month - 1]);
  std::string year = std::to_string(s.year);
  tui::WriteCenteredIn(8, 30, 6, kBlack, kLightGrey, year);
  tui::WriteCenteredIn(50, 72, 6, kBlack, kLightGrey, year);
}

void BlankCell(int col, int row) {
  tui::WriteAt(kFirstCellCol + kCellWidth * col, row, kBlack, kLightGrey, "  ");
}

void DrawDays(const Sheet& s, uint16_t today, bool todayShown) {
  int col = WeekdayOf(FormatDate(1, s.month, s.year, kLongYear), kLongYear);
  int row = kFirstDayRow;
  // The first and last rows are blanked beforehand, since the last sheet may have used cells there
  // that this month leaves empty. The rows between are overwritten by days or blanked after the
  // last day.
  for (int k = 0; k < 7; ++k) {
    BlankCell(k, kFirstDayRow);
    BlankCell(k, kLastDayRow);
  }
  for (int day = 1; day <= 31; ++day) {
    std::string date = FormatDate(day, s.month, s.year, kLongYear);
    // Days up to 28 exist in every month, so only 29 to 31 need the check.
    if (day > 28 && !IsValidDate(date, kLongYear)) break;
    // The flag is needed beside the number: with no day to mark, today is 0, which is also the
    // number of 1 January 1900.
    bool isToday = todayShown && DayNumber(date, kLongYear) == today;
    std::string text = day < 10 ? " " + std::to_string(day) : std::to_string(day);
    tui::WriteAt(kFirstCellCol + kCellWidth * col, row, isToday ? kRed : kYellow, kLightGrey, text);
    if (++col == 7) {
      col = 0;
      row += 2;
    }
  }
  // Clears the rest of the week after the last day. A 28-day February that starts on Sunday ends
  // with col 0 and row 18, so the whole of row 18 is blanked here.
  for (int k = col; k < 7 && row <= kLastDayRow; ++k) BlankCell(k, row);
}

void MonthBack(Sheet& s) {
  if (s.month > 1) {
    --s.month;
  } else if (s.year > kFirstShownYear) {
    s.month = 12;
    --s.year;
  }
}

// Stops at the last sheet: December 2077 stays as it is, just as MonthBack leaves January 1900.
void MonthOn(Sheet& s) {
  if (s.month < 12) {
    ++s.month;
  } else if (s.year < kLastShownYear) {
    s.month = 1;
    ++s.year;
  }
}

// The key a click on the top border stands for, else 0.
uint8_t KeyOfBorderClick() {
  // The columns are those of the arrows in the border texts: " Months " starts at column 11 and
  // takes 8 characters, so its first arrow is at 19.
  if (tui::input.mouseRow + 1 != 4) return 0;
  switch (tui::input.mouseCol + 1) {
    case 19:
      return tui::kKeyDown;
    case 21:
      return tui::kKeyUp;
    case 65:
      return tui::kKeyLeft;
    case 67:
      return tui::kKeyRight;
    default:
      return 0;
  }
}

}  // namespace

void Calendar() {
  // A DOS clock past the last sheet (DOS goes on to 2099) opens on that
  // sheet, with no day marked.
  int year = host::DosNow().year;
  bool todayShown = year >= kFirstShownYear && year <= kLastShownYear;
  uint16_t today = todayShown ? TodayNumber() : 0;
  Sheet sheet{12, kLastShownYear};
  if (todayShown) {
    // Four-digit years inside: a two-digit year cannot tell 2000 from 1900.
    std::string todayText = DateFromNumber(today, kLongYear);
    sheet = {MonthOf(todayText, kLongYear), YearOf(todayText, kLongYear)};
  }
  DrawFrame();
  DrawMonthLine(sheet);
  bool repeat = false;
  for (;;) {
    DrawDays(sheet, today, todayShown);
    uint8_t key = tui::WaitKey(repeat);
    // The repeat holds for one wait only; another left click has to switch it on again.
    repeat = false;
    if (key == 0 && tui::input.mouseButton == 2) break;
    if (key == 0 && tui::input.mouseButton == 1) {
      repeat = true;  // a held button keeps paging
      key = KeyOfBorderClick();
    }
    Sheet before = sheet;
    switch (key) {
      case tui::kKeyEsc:
        tui::CloseWindow();
        return;
      case tui::kKeyLeft:
        sheet.year = std::max(sheet.year - 1, kFirstShownYear);
        break;
      case tui::kKeyRight:
        sheet.year = std::min(sheet.year + 1, kLastShownYear);
        break;
      case tui::kKeyDown:
      case tui::kKeyPgUp:
        MonthBack(sheet);
        break;
      case tui::kKeyUp:
      case tui::kKeyPgDn:
        MonthOn(sheet);
        break;
      default:
        break;
    }
    if (sheet.month != before.month || sheet.year != before.year) DrawMonthLine(sheet);
  }
  tui::CloseWindow();
}

}  // namespace utility
