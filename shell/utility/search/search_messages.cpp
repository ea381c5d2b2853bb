/*
 * Shows how a file search is going and how it ended: the current name on row 16 during the walk,
 * then a window held until a key for an error or an empty result. The texts are built from the
 * shared search state, which must still be that of the search just run.
 */
#include "shell/utility/search/search_messages.h"

#include "base/colours.h"
#include "host/dos/errors.h"
#include "shell/utility/search/search_state.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

void ShowMessage(const std::string& text, uint8_t fg, uint8_t bg) {
  tui::OpenWindow(16, 11, 64, 13, kWhite, bg, 7);
  tui::WriteCentered(12, fg, bg, text);
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace

void ShowFileBeingListed(const std::string& name) {
  // Blanks 14 columns first, or a short name would leave the tail of a longer one.
  tui::ClearArea(56, 16, 69, 16, kLightGrey, kLightGrey);
  tui::WriteAt(56, 16, kRed, kLightGrey, name);
}

void ShowSearchError(const std::string& text) { ShowMessage(text, kWhite, kRed); }

void ShowWalkError(int dosError) {
  if (dosError == dos::kErrPathNotFound) {
    ShowSearchError("No such directory " + search.searchPattern);
  } else {
    ShowSearchError("Error Reading Drive " + search.searchPattern.substr(0, 2));
  }
}

void ShowNothingFound(bool stopped) {
  std::string text = search.unusedMode ? "No Unused " + search.archiveType + " Files Found"
                                       : search.typedName + " Not Found";
  // A stopped walk has not seen every folder, so this replaces either of the texts above.
  if (stopped) text = "Search Stopped, Nothing Found";
  ShowMessage(text, kBlack, kLightGrey);
}

}  // namespace utility
