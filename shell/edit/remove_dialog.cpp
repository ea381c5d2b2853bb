/*
 * Confirms and carries out the removal of a menu entry, then offers to deal with its archive.
 * NoteArchive splits the entry's command into the shared run fields of shell, RemoveEntry changes
 * the menu, and AskArchive works from those fields. A runKind of "0" means there is no archive to
 * handle. After the convert choice the run fields and commandCode stay set for the code that runs
 * next; the other choices reset runKind and runName.
 */
#include "base/colours.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/search.h"
#include "shell/edit/dialogs.h"
#include "shell/edit/menu_changes.h"
#include "shell/menu/archive/archive_name.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace edit {
namespace {

using base::kBlack;
using base::kBlue;
using base::kCyan;
using base::kLightCyan;
using base::kRed;
using base::kWhite;
using menu::shell;

std::string Trimmed(const std::string& text) { return tui::StripChar('B', ' ', text); }

// The window stays open on either answer, and RemoveDialog closes it.
bool AskRemove(const std::string& title) {
  tui::OpenWindow(8, 10, 72, 14, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(11, kWhite, kRed,
                     "Do you want to remove " + tui::UpperStr(title) + " from the MENU?");
  tui::WriteAt(32, 13, kWhite, kRed, "YES        NO");
  tui::PaintCells(32, 13, tui::MakeAttr(kLightCyan, kRed), 1);
  tui::PaintCells(43, 13, tui::MakeAttr(kLightCyan, kRed), 1);
  for (;;) {
    uint8_t key = tui::WaitKey();
    // WaitKey gives 0 for a mouse event; a right click then counts as Esc.
    if (key == 0 && tui::input.mouseButton == 2) key = tui::kKeyEsc;
    // Mouse positions count from 0 and screen positions from 1: row 12 here is the text row 13,
    // and columns 31 to 33 are the YES drawn at 32 to 34.
    if (key == 0 && tui::input.mouseButton == 1 && tui::input.mouseRow == 12) {
      int col = tui::input.mouseCol;
      if (col >= 31 && col <= 33) key = 'Y';
      if (col >= 42 && col <= 43) key = 'N';
    }
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n' || key == tui::kKeyEsc) return false;
  }
}

// The archive of an archived entry is there as one plain file.
bool ArchiveThere() {
  if (!menu::IsPlainArchiveName(shell.runName)) return false;
  dos::SearchRec rec;
  return dos::FindFirst(menu::ArchiveFile(), dos::kAttrArchive | dos::kAttrReadOnly, rec) == 0;
}

// The entry's command taken apart for its archive, if it has one.
void NoteArchive(const menu::MenuEntry& entry) {
  std::string command = Trimmed(entry.command);
  // A command of "runzip game play" gives RUNZIP and GAME. The fields are filled before
  // ArchiveThere, which reads them.
  shell.runKind = tui::UpperStr(tui::ExtractWords(1, 1, command));
  shell.runName = tui::UpperStr(tui::ExtractWords(2, 1, command));
  shell.runDir = Trimmed(entry.directory);
  if (!menu::IsArchivedKind(shell.runKind) || !ArchiveThere()) shell.runKind = "0";
}

void ClearArchive() {
  shell.runKind = "0";
  shell.runName = "0";
}

uint8_t ReadArchiveChoice() {
  for (;;) {
    uint8_t key = tui::WaitKey();
    if (key == 0 && tui::input.mouseButton == 2) return tui::kKeyEsc;
    if (key == 0 && tui::input.mouseButton == 1) {
      int col = tui::input.mouseCol, row = tui::input.mouseRow;
      if (row == 11 && col >= 22 && col <= 29) return tui::kKeyAltD;
      if (row == 13 && col >= 22 && col <= 30) return tui::kKeyAltC;
      continue;
    }
    if (key == tui::kKeyAltD || key == tui::kKeyAltC || key == tui::kKeyEsc) return key;
  }
}

// Delete the archive, make it a directory, or leave it be.
void AskArchive() {
  std::string name = shell.runName + menu::ArchiveExtension(shell.runKind);
  tui::OpenWindow(8, 9, 72, 16, kWhite, kCyan, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(9, kLightCyan, kCyan, "  " + name + "  ");
  tui::WriteCentered(10, kRed, kCyan, "Make sure you have a backup of " + name);
  tui::WriteAt(23, 12, kBlack, kCyan, "[D]elete " + name + " From Drive");
  tui::WriteAt(23, 14, kBlack, kCyan, "[C]onvert " + name + " To Directory");
  tui::PaintCells(24, 12, tui::MakeAttr(kRed, kCyan), 1);
  tui::PaintCells(24, 14, tui::MakeAttr(kRed, kCyan), 1);
  // The name starts after the nine characters of "[D]elete " in one line and the ten of "[C]onvert
  // " in the other, hence 32 and 33.
  tui::PaintCells(32, 12, tui::MakeAttr(kLightCyan, kCyan), static_cast<int>(name.size()));
  tui::PaintCells(33, 14, tui::MakeAttr(kLightCyan, kCyan), static_cast<int>(name.size()));
  tui::WriteAt(11, 16, kBlue, kCyan, " ESC = Cancel ");
  uint8_t choice = ReadArchiveChoice();
  tui::CloseWindow();
  if (choice == tui::kKeyAltC) {
    // Returns ahead of ClearArchive, because the conversion still needs the run fields.
    shell.commandCode = menu::kCmdRemove;
    return;
  }
  if (choice == tui::kKeyAltD) {
    // In its own directory, so that only the plain archive name reaches the
    // command line.
    dos::ChangeDirAndDrive(shell.runDir);
    menu::RunInterpreter("del " + name);
    dos::ChangeDirAndDrive(shell.startDir);
  }
  // Reached by Esc too: the archive then stays, but the menu entry is already gone.
  ClearArchive();
}

}  // namespace

void RemoveDialog(int selected) {
  // A copy: RemoveEntry puts the group's last entry in this slot, and the title is still needed
  // for the report.
  menu::MenuEntry entry = menu::menuGroup.entries[selected - 1];
  shell.commandCode = 0;
  bool yes = AskRemove(entry.title);
  if (!yes) {
    tui::CloseWindow();
    return;
  }
  NoteArchive(entry);
  bool removed = ReportRewrite(RemoveEntry(selected), entry.title);
  tui::CloseWindow();
  if (!removed) {
    // With the entry still in the menu, its archive must not be offered for deletion.
    shell.runKind = "0";
    return;
  }
  if (menu::IsArchivedKind(shell.runKind)) AskArchive();
}

}  // namespace edit
