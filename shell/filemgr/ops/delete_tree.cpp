#include "shell/filemgr/ops/delete_tree.h"

#include <chrono>

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/ops/ask_yes_no.h"
#include "shell/filemgr/ops/host_remove.h"
#include "shell/filemgr/pane/pane_read.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;
using Clock = std::chrono::steady_clock;

constexpr auto kShowEvery = std::chrono::milliseconds(50);

bool AskTwice(const std::string& basePath, const std::string& name) {
  YesNoQuestion first;
  first.row11 = "DELETING DIRECTORY --> " + name;
  first.row12 = "Including Subdirectories";
  first.row12Colour = kWhite;
  first.row13 = "Do you really want to do this?  Yes  No";
  first.yesCol = 52;
  first.noCol = 57;
  if (!AskYesNo(first)) return false;
  YesNoQuestion second;
  second.row11 = "DELETING DIRECTORY";
  second.row11Colour = kYellow;
  second.row12 = basePath + name;
  second.row12Colour = kWhite;
  second.row13 = "Are You Sure?  Yes  No";
  second.yesCol = 44;
  second.noCol = 49;
  return AskYesNo(second);
}

std::string LeftText(const TreeRemoval& left) {
  std::string text;
  if (left.filesLeft > 0) text = GroupThousands(left.filesLeft) + " File(s)";
  if (left.foldersLeft > 0) {
    if (!text.empty()) text += " and ";
    text += GroupThousands(left.foldersLeft) + " Directory(s)";
  }
  return text + " Not Deleted";
}

}  // namespace

void OpenDeleteWindow() { tui::OpenWindow(11, 11, 68, 13, kWhite, kCyan, 7); }

bool DeleteTree(const std::string& basePath, const std::string& name) {
  std::string top = basePath + name;
  if (!CheckDriveWritable(ProbeReport::kReporting, basePath, top)) return false;
  if (!AskTwice(basePath, name)) return false;
  dos::Resolved r;
  if (dos::Resolve(top, false, r) != dos::kErrNone || r.IsRoot()) return true;
  // The DOS current directory must not stand inside what goes.
  dos::ChangeDir(basePath.substr(0, 3));
  OpenDeleteWindow();
  tui::WriteCenteredIn(11, 68, 11, kRed, kCyan, " Deleting File... ");
  Clock::time_point shownAt = Clock::now() - kShowEvery;
  TreeRemoval left = RemoveHostTree(r.host, top, [&](const std::string& file) {
    if (Clock::now() - shownAt < kShowEvery) return;
    shownAt = Clock::now();
    tui::ClearArea(12, 12, 67, 12, kBlack, kCyan);
    WriteCenteredShort(11, 68, 12, kBlack, kCyan, file);
    tui::Flush();
  });
  tui::CloseWindow();
  dos::ChangeDir(DirForm(basePath));
  if (!left.Whole()) {
    ShowTwoLineMessage(LeftText(left), left.firstLeft);
  }
  return true;
}

}  // namespace filemgr
