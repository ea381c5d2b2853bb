/*
 * Packs a directory tree, the marked files or the current file by running PKZIP or ARJ through the
 * command interpreter. CreateArchive chooses the way: a directory goes through PackTree to
 * ArchiveDirectory, files go through PackFiles, which feeds their names to AddFileToArchive. The
 * ArchiveJob carries the archiver, the archive's path and the waiting names between these steps.
 * Both ways compare an estimate of the archive's size with the free space before the first run,
 * and both depend on the DOS current directory being set beforehand.
 */
#include "shell/filemgr/pack/create_archive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "base/colours.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/space.h"
#include "host/dos/path.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/pack/select_archive.h"
#include "shell/filemgr/pane/pane_draw.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/menu/run/interpreter.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

// The archive's expected size: two thirds of the data.
int64_t Needed(int64_t data) { return data / 6 + data / 2; }

// The free space must exceed the estimate: 600 bytes of data need 100 + 300 = 400, so 401 free
// bytes pass and 400 do not.
bool EnoughSpace(const std::string& dosFolder, int64_t data) {
  int64_t free = 0;
  dos::FolderFreeSpace(dosFolder, free);
  if (Needed(data) < free) return true;
  ShowNotEnoughSpace();
  return false;
}

// The bytes of every file below the open folder `fd`, which it closes; links
// are not followed, unreadable folders are passed over.
int64_t FolderBytes(int fd) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    // Once fdopendir succeeds the stream owns fd and closedir releases it; only this failure
    // leaves it to be closed by hand.
    close(fd);
    return 0;
  }
  int64_t total = 0;
  while (struct dirent* d = readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    struct stat st;
    if (fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode)) total += st.st_size;
    if (!S_ISDIR(st.st_mode)) continue;
    // Opened relative to the parent's descriptor and with O_NOFOLLOW, so a folder replaced by a
    // link since the fstatat is refused instead of followed. One descriptor stays open for each
    // level of nesting.
    int sub = openat(dirfd(dir), d->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub >= 0) total += FolderBytes(sub);
  }
  closedir(dir);
  return total;
}

// The bytes of every file of a host tree; links are not followed.
int64_t TreeBytes(const std::string& hostPath) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return fd < 0 ? 0 : FolderBytes(fd);
}

void RunArchiver(const std::string& command) {
  // Puts the pending drawing on the screen first, so that the message shows while the archiver
  // runs.
  tui::Flush();
  menu::RunInterpreter(command);
}

// A file of the list is the archive itself when both name one host file.
bool IsArchive(const std::string& dosPath, const std::string& archive) {
  std::string a, b;
  if (dos::ResolvePath(dosPath, a, true) != 0 || dos::ResolvePath(archive, b, true) != 0) {
    return false;
  }
  struct stat sa, sb;
  // Device and inode are compared, not the names, so different spellings of one file still match.
  // An archive that does not exist yet fails its stat and matches nothing.
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// PHOTOS.OLD gives PHOTOS; without a dot, find returns npos and the whole name is kept.
std::string BaseName(const std::string& name) { return name.substr(0, name.find('.')); }

bool PackTree(const PaneState& pane, const std::string& name) {
  ArchiveJob job;
  if (!SelectArchive(pane, false, job)) return false;
  job.archive = pane.currentPath + BaseName(name) + job.Extension();
  return ArchiveDirectory(pane, name, job);
}

void PackMarked(FileManagerState& fm, ArchiveJob& job) {
  DirList& list = fm.list;
  for (int k = list.directoryCount + 1; k <= list.Count(); ++k) {
    DirEntry& e = NthEntry(list, k);
    if (e.Mark() != kMarkMarked) continue;
    std::string name = EntryFileName(e);
    if (!IsArchive(fm.pane.currentPath + name, job.archive)) AddFileToArchive(job, name);
    // The mark goes whether the file was queued or passed over as the archive itself. The counters
    // must follow it, so that the totals row counts down and `marked` falls with the last file.
    e.nameField[0] = kMarkNone;
    --list.markedCount;
    list.markedSize -= e.size;
    if (list.markedCount == 0) list.marked = false;
    tui::ClearArea(fm.pane.left + 1, kTotalsRow, fm.pane.right - 1, kTotalsRow, kYellow, kBlack);
    DrawMarkedTotals(fm.pane, list);
  }
  // AddFileToArchive runs full batches only, so the rest is run here: of 14 names in batches of 6,
  // two runs take 12 and this one takes 2.
  if (!job.waiting.empty()) RunArchiver(FilesCommand(job, false));
}

bool PackFiles(FileManagerState& fm) {
  ArchiveJob job;
  const PaneState& pane = fm.pane;
  if (!SelectArchive(pane, true, job)) return false;
  if (!CheckDriveWritable(ProbeReport::kQuiet, pane.currentPath, job.archive)) return false;
  // The archiver is given bare file names, so the pane's directory must be current before the
  // first run.
  dos::ChangeDir(DirForm(pane.currentPath));
  const DirEntry& current = NthEntry(fm.list, pane.current);
  int64_t data = fm.list.marked ? fm.list.markedSize : current.size;
  // The typed name may lead to another drive, so the space is measured in the archive's folder and
  // not in the pane's.
  if (!EnoughSpace(std::string(dos::FolderPart(job.archive)), data)) return false;
  tui::OpenWindow(11, 11, 68, 13, kWhite, kCyan, 7);
  if (fm.list.marked) {
    PackMarked(fm, job);
  } else {
    std::string name = EntryFileName(current);
    job.batch = 1;  // one file packs at once
    if (!IsArchive(pane.currentPath + name, job.archive)) AddFileToArchive(job, name);
  }
  tui::CloseWindow();
  return true;
}

}  // namespace

// Queues the name before testing the batch size, so a batch of 1 runs at once. Names short of a
// full batch stay in `waiting`, and the caller has to run them.
void AddFileToArchive(ArchiveJob& job, const std::string& name) {
  job.waiting.push_back(name);
  tui::ClearArea(12, 12, 67, 12, kRed, kCyan);
  tui::WriteCenteredIn(11, 68, 11, kRed, kCyan, " Archiving file... ");
  WriteCenteredShort(11, 68, 12, kBlack, kCyan, name + " to " + job.archive);
  if (job.waiting.size() < job.batch) return;
  RunArchiver(FilesCommand(job, true));
  job.waiting.clear();
}

bool ArchiveDirectory(const PaneState& pane, const std::string& name, ArchiveJob& job) {
  dos::ChangeDir(DirForm(pane.currentPath));
  std::string treePath = pane.currentPath + name;
  std::string archiveName = std::string(dos::LastComponent(job.archive));
  tui::OpenWindow(11, 11, 68, 14, kWhite, kCyan, 7);
  tui::WriteCenteredIn(11, 68, 12, kWhite, kCyan, "One moment please...");
  WriteCenteredShort(11, 68, 13, kBlack, kCyan,
                     "Archiving directory " + name + " to " + archiveName);
  tui::Flush();
  std::string hostTree;
  // A tree that does not resolve counts as 0 bytes; the test below then fails only when no space
  // is free.
  int64_t data = dos::ResolvePath(treePath, hostTree, true) == 0 ? TreeBytes(hostTree) : 0;
  int64_t free = 0;
  dos::FolderFreeSpace(pane.currentPath, free);
  if (Needed(data) >= free) {
    tui::CloseWindow();
    ShowNotEnoughSpace();
    return false;
  }
  // PKZIP gets the tree's path in its command and stays in the pane's directory; ARJ has to start
  // inside the tree, which is why the pane's directory is restored after the run.
  if (job.type == ArchiveType::kArj) dos::ChangeDir(treePath);
  RunArchiver(TreeCommand(job, treePath));
  tui::CloseWindow();
  dos::ChangeDir(DirForm(pane.currentPath));
  return true;
}

bool CreateArchive(FileManagerState& fm) {
  // The stored field begins with its mark character, hence the blank before the dots.
  if (fm.list.Empty() || EntryNameField(fm.list, fm.pane.current) == " ..") return false;
  // Marks take precedence: with files marked, a directory under the cursor is not packed.
  if (!fm.list.marked && CurrentIsDirectory(fm.pane, fm.list)) {
    return PackTree(fm.pane, EntryFileName(fm.list, fm.pane.current));
  }
  return PackFiles(fm);
}

}  // namespace filemgr
