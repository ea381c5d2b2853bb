/*
 * Runs one search: asks for the text, picks the start position, lets FindTextPage go through the
 * file and moves the page to the result. The field and the message go to the real screen, the page
 * to the slot, so the target is switched around each prompt.
 */
#include "shell/utility/viewer/viewer_search.h"

#include "base/colours.h"
#include "shell/utility/search/input_fields.h"
#include "shell/utility/search/search_state.h"
#include "shell/utility/viewer/viewer_scan.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

constexpr int kFieldCol = 20;
constexpr int kFieldWidth = 20;

void ShowNotFound(const std::string& text, int pageSlot) {
  tui::SelectRealScreen();
  tui::RestoreScreen(pageSlot);
  tui::OpenWindow(16, 10, 64, 14, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(12, kWhite, kRed, text + " Not Found");
  tui::WaitKey();
  tui::CloseWindow();
  tui::SelectVirtual(pageSlot);
}

}  // namespace

void RunViewerSearch(ViewerState& v, int pageSlot) {
  std::string previous = v.searchText;
  tui::SelectRealScreen();
  std::string text =
      TextField(v.searchText, kFieldCol, 25, kFieldWidth, kWhite, kBrown, kFieldClickAccepts);
  tui::SelectVirtual(pageSlot);
  if (search.lastKey == tui::kKeyEsc || text.empty()) {
    ShowPage(v);  // cancelled: the text and the page stay
    return;
  }
  v.searchText = text;
  int64_t from = v.pageTop;
  if (text != previous) {
    from = 0;
  } else if (v.resumeAt) {
    from = *v.resumeAt;
  }
  TextSearch hit = FindTextPage(v.reader.Path(), from, text, PageRows(v.mode));
  if (hit.searched) v.pageTop = hit.page;
  // After a miss the same text starts at the file's end, where no row is left: searched stays
  // false, the page stays and the message comes again.
  v.resumeAt = hit.found ? hit.nextPage : v.reader.Size();
  ShowPage(v);
  if (!hit.found) ShowNotFound(text, pageSlot);
}

}  // namespace utility
