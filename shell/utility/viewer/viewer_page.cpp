/*
 * Draws the viewer's frame and page and moves the top of the page through the file. The position
 * is a byte offset, pageTop, that stands at the start of a row; the rows themselves come from the
 * reader. DrawViewerScreen is needed once, as ShowPage redraws only rows 3 to 23. ShowPage also
 * records whether the file's end was reached, which NextLine relies on to stop.
 */
#include "shell/utility/viewer/viewer_page.h"

#include "base/colours.h"
#include "base/text.h"
#include "shell/menu/main_menu.h"
#include "shell/utility/search/search_state.h"
#include "shell/utility/viewer/viewer_rows.h"
#include "tui/clock.h"
#include "tui/screen.h"

namespace utility {
namespace {

using namespace base;

constexpr int kLastTextRow = 23;

// "Found: n   Size: n Bytes" at column 42, moved left as far as needed to
// stay on the row when the numbers are long.
void DrawListTotals() {
  std::string totals = "Found: " + std::to_string(search.foundCount) +
                       "   Size: " + GroupThousands(search.foundBytes) + " Bytes";
  // A text of up to 39 characters stays at column 42 and ends by column 80; one of 45 starts at 81
  // - 45 = 36. Column 20 is the limit, just clear of Search, which ends at 18.
  int col = std::max(20, std::min(42, 81 - static_cast<int>(totals.size())));
  tui::WriteAt(col, 25, kBlack, kLightGrey, totals);
}

void DrawListTitle() {
  if (!search.listTitle.empty()) tui::WriteCentered(3, kYellow, kBlue, search.listTitle);
}

}  // namespace

// A list gives row 3 to its title, so its text has rows 4 to 23 instead of 3 to 23. This and
// FirstRow must change together.
int PageRows(ViewMode mode) { return mode == kViewList ? 20 : 21; }
int FirstRow(ViewMode mode) { return mode == kViewList ? 4 : 3; }

void DrawViewerScreen(const std::string& title, ViewMode mode) {
  tui::ClearArea(1, 1, 80, 25, kBlue, kBlue);
  tui::ClearArea(1, 1, 80, 2, kLightGrey, kLightGrey);
  tui::ShowClock();
  tui::WriteAt(30, 1, kBlack, kLightGrey, menu::kProgramTitle);
  tui::PaintAttr(30, 1, 42, 1, kRed, kLightGrey);
  tui::HorizLine(1, 80, 2, kBlack, kLightGrey, 1);
  tui::ClearArea(1, 24, 80, 25, kLightGrey, kLightGrey);
  tui::HorizLine(1, 80, 24, kBlack, kLightGrey, 1);
  tui::WriteAt(4, 25, kBlack, kLightGrey, "Print    Search");
  tui::PaintAttr(4, 25, 4, 25, kRed, kLightGrey);
  tui::PaintAttr(13, 25, 13, 25, kRed, kLightGrey);
  if (mode == kViewList) {
    DrawListTotals();
  } else {
    tui::WriteAt(59, 25, kRed, kLightGrey, "VIEWING: " + title);
    // "VIEWING: " takes nine columns from 59, so the title starts at 68.
    tui::PaintAttr(68, 25, 80, 25, kBlack, kLightGrey);
  }
}

void ShowPage(ViewerState& v) {
  v.reader.SeekTo(v.pageTop);
  tui::ClearArea(1, 3, 80, kLastTextRow, kWhite, kBlue);
  if (v.mode == kViewList) DrawListTitle();
  for (int row = FirstRow(v.mode); row <= kLastTextRow && !v.reader.AtEnd(); ++row) {
    std::string line = v.reader.ReadLine();
    tui::WriteAt(1, row, kWhite, kBlue, line);
    size_t at = FindWithoutCase(line, v.searchText);
    if (at == std::string::npos) continue;
    v.found = true;
    // Only the first match in a row is marked: three characters found at offset 4 colour columns 5
    // to 7.
    int col = static_cast<int>(at) + 1;
    tui::PaintAttr(col, row, col + static_cast<int>(v.searchText.size()) - 1, row, kYellow, kBlack);
  }
  v.atEnd = v.reader.AtEnd();
}

void NextLine(ViewerState& v) {
  // When the last row is already on the page, moving down does nothing. Otherwise a row lies below
  // it, so PgDn cannot run past the end: with 22 rows and 21 shown, it leaves row 22 on top.
  if (v.atEnd) return;
  v.reader.SeekTo(v.pageTop);
  // Read only to learn where the next row starts.
  v.reader.ReadLine();
  v.pageTop = v.reader.Pos();
  v.atEnd = v.reader.AtEnd();
}

void PrevLine(ViewerState& v) {
  if (v.pageTop == 0) return;
  // A file cut shorter meanwhile: its end is where going back starts.
  v.pageTop = v.reader.RowBefore(std::min(v.pageTop, v.reader.Size()));
}

void LastPage(ViewerState& v) {
  // Starts at the end of the file and steps back one page of rows; a shorter file stops at offset
  // 0.
  v.pageTop = v.reader.Size();
  for (int i = 0; i < PageRows(v.mode) && v.pageTop > 0; ++i) PrevLine(v);
}

}  // namespace utility
