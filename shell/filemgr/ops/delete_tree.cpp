/*
 * Removes a directory and everything below it. DeleteTree probes the drive, asks twice, and
 * resolves the DOS name to a host path before command::RemoveHostTree does the work. That call
 * reports each file through a callback, which feeds the progress window, and collects in `left`
 * what it could not remove. The DOS current directory is moved to the root for the removal and
 * back to the parent afterwards.
 */
#include "shell/filemgr/ops/delete_tree.h"

#include <sys/stat.h>

#include <chrono>
#include <vector>

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/ops/ask_yes_no.h"
#include "shell/filemgr/pane/pane_read.h"
#include "tools/command/files/tree_removal.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;
using Clock = std::chrono::steady_clock;

// The shortest time between two updates of the progress row, so that drawing does not slow down a
// tree of many small files.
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

// The DOS form of a host path, for the screen (the host path when it has
// none).
std::string DosForm(const std::string& hostPath) {
  std::string dosPath;
  return dos::HostToDosPath(hostPath, dosPath) == 0 ? dosPath : hostPath;
}

// What was left: the files and the folders among the entries that failed.
std::string LeftText(const std::vector<command::RemovalProblem>& left) {
  // lstat does not follow links, so a link to a directory counts as a file, as does an entry that
  // can no longer be read. Three files and one folder give "3 File(s) and 1 Directory(s) Not
  // Deleted".
  int64_t files = 0, folders = 0;
  for (const command::RemovalProblem& p : left) {
    struct stat st;
    bool folder = lstat(p.hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    ++(folder ? folders : files);
  }
  std::string text;
  if (files > 0) text = GroupThousands(files) + " File(s)";
  if (folders > 0) {
    if (!text.empty()) text += " and ";
    text += GroupThousands(folders) + " Directory(s)";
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
  // A directory that no longer resolves has nothing to delete, and a root is never removed; true
  // still makes the caller read the pane again.
  if (dos::Resolve(top, false, r) != dos::kErrNone || r.IsRoot()) return true;
  // The DOS current directory must not stand inside what goes.
  dos::ChangeDir(basePath.substr(0, 3));
  OpenDeleteWindow();
  tui::WriteCenteredIn(11, 68, 11, kRed, kCyan, " Deleting File... ");
  // Set back by one interval so that the first file is shown at once.
  Clock::time_point shownAt = Clock::now() - kShowEvery;
  std::vector<command::RemovalProblem> left;
  // The callback runs for each reported file but draws only when 50 ms have passed since the last
  // drawing; names in between are skipped on screen, not in the removal.
  command::RemoveHostTree(r.host, left, [&](const std::string& file) {
    if (Clock::now() - shownAt < kShowEvery) return;
    shownAt = Clock::now();
    tui::ClearArea(12, 12, 67, 12, kBlack, kCyan);
    WriteCenteredShort(11, 68, 12, kBlack, kCyan, DosForm(file));
    tui::Flush();
  });
  tui::CloseWindow();
  // basePath is the parent of what was removed, so it still exists. DirForm turns it into the form
  // that ChangeDir takes.
  dos::ChangeDir(DirForm(basePath));
  // The title counts everything left; the second line names only the first of them.
  if (!left.empty()) ShowTwoLineMessage(LeftText(left), DosForm(left.front().hostPath));
  return true;
}

}  // namespace filemgr
