/*
 * Checks the protecting attributes and shows the refusals. AttrOnDisk and HiddenOrSystem only
 * test; DenyIfProtected tests and reports in one step, while ShowProtectedFile leaves the test to
 * its caller.
 */
#include "shell/filemgr/ops/protected_file.h"

#include "base/colours.h"
#include "host/dos/attributes.h"
#include "host/dos/search.h"
#include "shell/filemgr/dialogs/messages.h"
#include "tui/tui.h"

namespace filemgr {

using namespace base;

bool HiddenOrSystem(uint8_t attr) { return attr & (dos::kAttrHidden | dos::kAttrSystem); }

uint8_t AttrOnDisk(const std::string& dosPath) {
  uint8_t attr = 0;
  // A path that cannot be read looks like one without attributes, so 0 does not prove that the
  // file exists.
  return dos::GetAttr(dosPath, attr) == 0 ? attr : 0;
}

// True means go on. A path that the search does not find also gives true, so a caller still has to
// handle a missing file.
bool DenyIfProtected(const std::string& dosPath, const std::string& name) {
  dos::SearchRec rec;
  if (dos::FindFirst(dosPath, dos::kAttrDirectory, rec) != 0) return true;
  if (!(rec.attr & (dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem))) return true;
  ShowTwoLineMessage("Sorry, DELETE or RENAME Denied", name);
  return false;
}

void ShowProtectedFile(const std::string& name, uint8_t attr, const std::string& text) {
  tui::OpenWindow(11, 10, 68, 14, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCenteredIn(11, 68, 11, kWhite, kRed, name);
  tui::WriteCenteredIn(
      11, 68, 12, kYellow, kRed,
      attr & dos::kAttrHidden ? "Sorry, file is Hidden" : "Sorry, file is a System File");
  tui::WriteCenteredIn(11, 68, 13, kWhite, kRed, text);
  tui::WaitKey();
  tui::CloseWindow();
}

}  // namespace filemgr
