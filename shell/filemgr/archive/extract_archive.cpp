/*
 * Unpacks the archive under the pane's cursor into the pane's own directory. ExtractArchive goes
 * through its checks in order (nothing marked, an archive file, a writable drive, enough space,
 * the user's yes) and returns false at the first that fails; true means the archiver was run. The
 * archiver gets only the plain file name, so the pane's directory is made current before.
 */
#include "shell/filemgr/archive/extract_archive.h"

#include "base/colours.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/space.h"
#include "shell/filemgr/archive/archive_list.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;
using menu::shell;

bool EnoughSpace(const PaneState& pane, int64_t archiveSize) {
  int64_t free = 0;
  dos::FolderFreeSpace(pane.currentPath, free);
  // An archive of 300,000 bytes needs more than 600,000 free; exactly twice its size is refused.
  if (2 * archiveSize < free) return true;
  ShowNotEnoughSpace();
  return false;
}

bool AskExtract(const std::string& name) {
  tui::OpenWindow(11, 11, 68, 14, kWhite, kCyan, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCenteredIn(11, 68, 12, kBlack, kCyan, "Extract the files from " + name + "?");
  tui::WriteCentered(13, kWhite, kCyan, "Yes     No");
  tui::PaintAttr(35, 13, 35, 13, kLightCyan, kCyan);
  tui::PaintAttr(43, 13, 43, 13, kLightCyan, kCyan);
  // The pointer starts on No.
  tui::MouseMoveTo(43, 13);
  for (;;) {
    uint8_t key = tui::WaitKey();
    if (key == 0) {
      // Turned into screen positions from 1, so that a click on Yes is 35 to 37, as drawn.
      int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
      if (tui::input.mouseButton == 2) key = tui::kKeyEsc;
      if (tui::input.mouseButton == 1 && row == 13 && col >= 35 && col <= 37) key = 'Y';
      if (tui::input.mouseButton == 1 && row == 13 && col >= 43 && col <= 44) key = 'N';
    }
    if (key == 'Y' || key == 'y') break;
    if (key == 'N' || key == 'n' || key == tui::kKeyEsc) {
      tui::CloseWindow();
      tui::MouseMoveTo(76, 25);
      return false;
    }
  }
  tui::CloseWindow();
  return true;
}

}  // namespace

bool ExtractArchive(const PaneState& pane, const DirList& list) {
  if (list.marked || list.Empty()) return false;
  const DirEntry& entry = NthEntry(list, pane.current);
  std::string name = EntryFileName(entry);
  // A directory named like an archive gets no type and is left alone.
  std::string type = IsDirectory(entry.attr) ? "" : ArchiveType(name);
  if (type.empty()) return false;
  shell.runName = name;
  if (!CheckDriveWritable(ProbeReport::kQuiet, pane.currentPath, pane.currentPath)) return false;
  if (!EnoughSpace(pane, entry.size)) return false;
  dos::ChangeDirAndDrive(DirForm(pane.currentPath));
  if (!AskExtract(name)) return false;
  tui::OpenWindow(11, 11, 68, 13, kWhite, kCyan, 7);
  tui::WriteCentered(11, kRed, kCyan, " Extracting Files... ");
  tui::WriteCenteredIn(11, 68, 12, kBlack, kCyan, "Extracting from " + name);
  // Puts the message on the screen before the archiver holds up the program.
  tui::Flush();
  // The switches keep stored directories and overwrite without asking; a question could go unseen,
  // since the output goes to NUL.
  if (type == ".ZIP") {
    menu::RunInterpreter("pkunzip -d -o " + name + ">NUL");
  } else {
    menu::RunInterpreter("arj x -y " + name + ">NUL");
  }
  tui::CloseWindow();
  shell.runName.clear();
  tui::MouseMoveTo(76, 25);
  return true;
}

}  // namespace filemgr
