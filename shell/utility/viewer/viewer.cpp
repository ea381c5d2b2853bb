/*
 * Runs the full-screen viewer over a document or a search's result list. ViewDocument saves the
 * screen, draws the fixed frame on a virtual screen and repeats ViewerPass until the state's
 * running flag is cleared. Each pass draws the page or runs a pending search, waits for a key or
 * click, and turns it into moves of the top row. All of a session's state is in one ViewerState,
 * except the calendar hook, which outlasts it.
 */
#include "shell/utility/viewer/viewer.h"

#include "base/colours.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/viewer/viewer_print.h"
#include "shell/utility/viewer/viewer_search.h"
#include "tui/clock.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

constexpr int kSavedScreen = 1;
// A slot apart from kSavedScreen, because both are in use for as long as the viewer runs.
constexpr int kPageSlot = 2;
constexpr const char* kManualName = "TAMBRIL.DOC";

// Null until SetViewerCalendar is called, so it is tested before use.
void (*viewerCalendar)() = nullptr;

void ShowMissingManual() {
  tui::Beep(1, 2000, 50);
  tui::OpenWindow(16, 11, 64, 13, kWhite, kRed, 7);
  tui::WriteCentered(12, kYellow, kRed, "Missing TAMBRIL.DOC");
  tui::WaitKey();
  tui::CloseWindow();
}

// What a click stands for: a key, or 0 when it did its work or means nothing.
uint8_t KeyOfClick(bool& repeat) {
  // The mouse position counts from 0, the screen's columns and rows from 1.
  int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
  if (tui::input.mouseButton == 2) return tui::kKeyEsc;
  if (row == 1 && col >= 13 && col <= 23) {
    if (viewerCalendar != nullptr) viewerCalendar();
    return 0;
  }
  uint8_t key = 0;
  // These columns match the text written at column 4 of row 25: Print covers 4 to 8, Search 13 to
  // 18.
  if (row == 25 && col >= 13 && col <= 18) key = tui::kKeyAltS;
  if (row == 25 && col >= 4 && col <= 8) key = tui::kKeyAltP;
  if (row == 3 || row == 4) key = tui::kKeyPgUp;
  if (row == 22 || row == 23) key = tui::kKeyPgDn;
  if (row == 24) key = tui::kKeyDown;
  if (row == 2) key = tui::kKeyUp;
  // Holding the button on a line keeps scrolling.
  if (key == tui::kKeyUp || key == tui::kKeyDown) repeat = true;
  return key;
}

// One key, as often as it is repeated.
void ActOnKey(ViewerState& v, uint8_t key, int count) {
  for (int i = 0; i < count; ++i) {
    switch (key) {
      case tui::kKeyEsc:
        v.running = false;
        break;
      case tui::kKeyAltP:
        PrintDocument(v);
        break;
      case tui::kKeyAltS:
        // Only asks for the search; the next ViewerPass runs it in place of ShowPage.
        v.searchPending = true;
        break;
      case tui::kKeyUp:
        PrevLine(v);
        break;
      case tui::kKeyDown:
        NextLine(v);
        break;
      default:
        break;
    }
  }
}

// One pass: the page (or the search) shown, a key read and carried out.
void ViewerPass(ViewerState& v, bool& repeat) {
  // ShowPage sets found but never clears it, so it has to start each pass as false.
  v.found = false;
  v.atEnd = false;
  tui::SelectVirtual(kPageSlot);
  bool searched = v.searchPending;
  if (searched) {
    RunViewerSearch(v, kPageSlot);
  } else {
    ShowPage(v);
  }
  tui::RestoreScreen(kPageSlot);
  tui::SelectRealScreen();
  tui::CursorOff();
  tui::ShowClock();
  uint8_t key = tui::WaitKey(repeat);
  if (key == 0 && (tui::input.mouseButton == 1 || tui::input.mouseButton == 2)) {
    key = KeyOfClick(repeat);
  }
  int count = 1;
  if (key == tui::kKeyPgUp || key == tui::kKeyPgDn) {
    // A page is a run of single rows: PgDn becomes Down 21 times, or 20 in a list. NextLine and
    // PrevLine do nothing once at their end, so surplus steps are harmless.
    count = PageRows(v.mode);
    key = key == tui::kKeyPgUp ? tui::kKeyUp : tui::kKeyDown;
  }
  // Cleared before ActOnKey, so that Alt-S pressed on a search's result can set it again for the
  // next pass.
  if (searched) v.searchPending = false;
  // Any move makes the next search for the same text start on the page shown.
  if (key == tui::kKeyUp || key == tui::kKeyDown || key == tui::kKeyHome || key == tui::kKeyEnd)
    v.resumeAt.reset();
  if (key == tui::kKeyHome) v.pageTop = 0;
  if (key == tui::kKeyEnd) LastPage(v);
  ActOnKey(v, key, count);
}

}  // namespace

std::string ManualPath() { return menu::JoinDir(menu::shell.startDir, kManualName); }

void SetViewerCalendar(void (*calendar)()) { viewerCalendar = calendar; }

void ViewDocument(const std::string& dosPath, const std::string& title, ViewMode mode) {
  ViewerState v;
  v.mode = mode;
  // Tried before any screen is saved, so a failure leaves nothing to undo.
  if (!v.reader.Open(dosPath)) {
    if (title == kManualName) ShowMissingManual();
    return;
  }
  tui::SaveScreen(kSavedScreen);
  tui::CreateVirtual(kPageSlot, 25);
  tui::SelectVirtual(kPageSlot);
  DrawViewerScreen(title, mode);
  bool repeat = false;
  while (v.running) ViewerPass(v, repeat);
  v.reader.Close();
  tui::SelectRealScreen();
  tui::FreeScreen(kPageSlot);
  tui::RestoreScreen(kSavedScreen);
  // The restored screen carries the time at which it was saved, so the clock is drawn anew.
  tui::ShowClock();
  tui::FreeScreen(kSavedScreen);
}

}  // namespace utility
