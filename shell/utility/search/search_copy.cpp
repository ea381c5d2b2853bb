// RunSearchCopy: the walk that copies every match into the current DOS
// directory through the command interpreter, and checks that each copy
// arrived.
#include "shell/utility/search/search_copy.h"

#include <string>

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/space.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"
#include "host/dos/search.h"
#include "shell/menu/run/interpreter.h"
#include "shell/utility/search/search.h"
#include "shell/utility/search/search_messages.h"
#include "shell/utility/search/search_state.h"
#include "shell/utility/search/search_walk.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace utility {

CopyState copying;

namespace {

using namespace base;

constexpr int32_t kLowSpace = 10240;
constexpr uint8_t kAnyEntry = dos::kAttrReadOnly | dos::kAttrHidden | dos::kAttrSystem |
                              dos::kAttrDirectory | dos::kAttrArchive;

// A file or folder of that name in the current directory, and its size.
bool PresentHere(const std::string& name, int32_t& size) {
  dos::SearchRec rec;
  if (dos::FindFirst(name, kAnyEntry, rec) != 0) return false;
  size = rec.size;
  return true;
}

// The folder in its DOS form ("C:\GAMES\"), so that the copy command is
// built of DOS names only, whatever the user typed for the path.
std::string CopySourceDir(const std::string& dir) {
  dos::Resolved r;
  if (dos::Resolve(dir, true, r) != 0 || !r.IsDir()) return "";
  std::string canonical = dos::CanonicalPath(r);
  return canonical.back() == '\\' ? canonical : canonical + "\\";
}

void CopyFoundFile(const dos::SearchRec& entry, const std::string& dir) {
  ShowFileBeingListed(entry.name);
  if (!copying.diskFull) {
    int32_t free = -1;
    if (dos::FreeSpace(dos::DriveIndex(copying.targetDrive), free) != 0) free = -1;
    copying.diskFull = free < kLowSpace;
    int32_t sizeHere = 0;
    if (entry.size < free && !PresentHere(entry.name, sizeHere)) {
      if (dir != copying.sourceDir) {
        copying.sourceDir = dir;
        copying.dosSourceDir = CopySourceDir(dir);
      }
      bool arrived = false;
      if (!copying.dosSourceDir.empty()) {
        menu::RunInterpreter("copy " + copying.dosSourceDir + entry.name + ">NUL");
        arrived = PresentHere(entry.name, sizeHere) && sizeHere == entry.size;
      }
      ++(arrived ? copying.copiedCount : copying.failedCount);
    }
  }
  ++search.foundCount;
}

void ShowCopyReport(const std::string& first, const std::string& second) {
  tui::OpenWindow(16, 11, 64, 14, kWhite, kRed, 7);
  tui::WriteCentered(12, kYellow, kRed, first);
  tui::WriteCentered(13, kWhite, kRed, second);
  tui::WaitAnyInput();
  tui::CloseWindow();
}

std::string Count(int64_t n) { return base::GroupThousands(n); }

}  // namespace

void RunSearchCopy() {
  copying.diskFull = false;
  copying.copiedCount = copying.failedCount = 0;
  copying.sourceDir.clear();
  search.foundCount = 0;
  // Each copy lands in the current folder, which may be one the walk is yet
  // to read: each folder is read when the walk comes to it.
  SearchWalk walk = WalkForSearch(search.searchPattern, CopyFoundFile, false);
  tui::Beep(1, 2000, 50);
  tui::CloseWindow();
  if (copying.diskFull) {
    ShowCopyReport(
        "The Disk is full!! ",
        "There were " + Count(search.foundCount - copying.copiedCount) + " files not Copyied.");
  } else if (copying.failedCount > 0) {
    ShowCopyReport("Copying Failed!! ", Count(copying.failedCount) + " of " +
                                            Count(search.foundCount) +
                                            " files could not be copied.");
  } else if (walk.result != 0 && walk.result != dos::kErrNoMoreFiles) {
    ShowWalkError(walk.result);
  } else if (search.foundCount == 0) {
    ShowNothingFound(walk.stopped);
  }
}

}  // namespace utility
