// RunSearch: the walk that lists every match in the results file, and the
// viewer on it.
#include <cstdint>
#include <string>

#include "base/colours.h"
#include "host/dos/drive/space.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/resolve.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/search/search.h"
#include "shell/utility/search/search_line.h"
#include "shell/utility/search/search_messages.h"
#include "shell/utility/search/search_state.h"
#include "shell/utility/search/search_walk.h"
#include "shell/utility/viewer/viewer.h"
#include "tui/screen.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

// Lines gather in memory up to this many bytes, so a long list takes few writes.
constexpr size_t kWriteAt = 64 * 1024;

// TAMBRIL.TMP, written line by line through a buffer.
class ResultsFile {
 public:
  explicit ResultsFile(std::string path) : path_(std::move(path)) {
    error_ = dos::Create(path_, handle_);
    // Without a handle WritePending and Close do nothing, so a failed creation needs no further
    // care; Error() keeps the reason.
    if (error_ != 0) handle_ = -1;
  }
  ~ResultsFile() { Close(); }
  const std::string& Path() const { return path_; }
  int Error() const { return error_; }

  void Line(std::string_view text) {
    pending_.append(text);
    pending_.append("\r\n");
    if (pending_.size() >= kWriteAt) WritePending();
  }
  void Close() {
    if (handle_ < 0) return;
    WritePending();
    // An earlier write error is kept, as it is the one RunSearch reports.
    if (dos::Close(handle_) != 0 && error_ == 0) error_ = dos::LastError();
    // Lets Close run again without effect: RunSearch calls it, then Delete, then the destructor.
    handle_ = -1;
  }
  void Delete() {
    Close();
    dos::Delete(path_);
  }

 private:
  void WritePending() {
    if (handle_ < 0 || error_ != 0 || pending_.empty()) return;
    size_t done = 0;
    error_ = dos::Write(handle_, pending_.data(), pending_.size(), done);
    // DOS reports a full disk as a short write with no error, so the byte count has to be compared
    // too.
    if (error_ == 0 && done < pending_.size()) error_ = dos::kErrDiskFull;
    pending_.clear();
  }

  std::string path_;
  int handle_ = -1;
  int error_ = 0;
  std::string pending_;
};

// The file's size; a search gives at most 2,147,483,647, so larger files
// are asked for their own.
int64_t SizeOf(const dos::SearchRec& entry, const std::string& dir) {
  if (entry.size < dos::kMaxSpace) return entry.size;
  dos::Resolved r;
  // A file that can no longer be resolved is listed with the size the search gave.
  if (dos::Resolve(dir + entry.name, true, r) != 0 || !r.exists) return entry.size;
  return static_cast<int64_t>(r.st.st_size);
}

void ListFoundFile(ResultsFile& results, const dos::SearchRec& entry, const std::string& dir) {
  if (search.unusedMode && search.usedArchives.count(entry.name) != 0) return;
  // The walk can meet the very list being written, so a file of this name is passed over in
  // whatever folder it lies.
  if (entry.name == "TAMBRIL.TMP") return;
  int64_t size = SizeOf(entry, dir);
  ShowFileBeingListed(entry.name);
  // lastDir is empty when a search starts, so the first file gets a heading; after that one is
  // written when the folder differs from that of the file before.
  if (dir != search.lastDir) {
    results.Line("");
    results.Line(FoundHeading(dir));
    results.Line("");
  }
  results.Line(FoundLine(entry.name, size, entry.time));
  search.foundBytes += size;
  ++search.foundCount;
  search.lastDir = dir;
  // A full disk ends the walk rather than losing lines unseen.
  if (results.Error() != 0) tui::StopWalk();
}

std::string ListTitle(bool stopped) {
  std::string title = search.unusedMode ? search.archiveType + " Files Not In TAMBRIL"
                                        : "Files Matching " + search.searchPattern;
  if (stopped) title += " (search stopped)";
  return "  " + title + "  ";
}

}  // namespace

// Expects the dialog's window to be open and closes it once on every path, before a message or the
// viewer appears.
void RunSearch() {
  search.foundCount = 0;
  search.foundBytes = 0;
  search.lastDir.clear();
  ResultsFile results(menu::JoinDir(menu::shell.startDir, "TAMBRIL.TMP"));
  if (results.Error() != 0) {
    tui::CloseWindow();
    ShowSearchError("Error Creating TAMBRIL.TMP");
    return;
  }
  // The list's lines change no folder walked (TAMBRIL.TMP is passed over).
  SearchWalk walk = WalkForSearch(
      search.searchPattern,
      [&](const dos::SearchRec& entry, const std::string& dir) {
        ListFoundFile(results, entry, dir);
      },
      true);
  tui::Beep(1, 2000, 50);
  // The last lines are still in the buffer and are written here, so the error can be judged only
  // after this call.
  results.Close();
  tui::CloseWindow();
  if (results.Error() != 0) {
    results.Delete();
    ShowSearchError(results.Error() == dos::kErrDiskFull ? "The Disk is full!! TAMBRIL.TMP Deleted"
                                                         : "Error Writing TAMBRIL.TMP");
    return;
  }
  // Nothing in the folders walked is no error: it is nothing found.
  if (walk.result != 0 && walk.result != dos::kErrNoMoreFiles) {
    // Such an error drops the whole list, even when files were found before it.
    results.Delete();
    ShowWalkError(walk.result);
    return;
  }
  // A search the user stopped still shows what it had found, and the title says so.
  if (search.foundCount > 0) {
    search.listTitle = ListTitle(walk.stopped);
    ViewDocument(results.Path(), "", kViewList);
  }
  // The viewer reads from this file until it returns, so the deletion has to wait for it.
  results.Delete();
  if (search.foundCount == 0) ShowNothingFound(walk.stopped);
}

}  // namespace utility
