/*
 * Adds a menu entry for a program directory that is to be packed into an archive. CheckArchiveDir
 * splits the typed command, fills the shell's shared run fields and tests the folder and program;
 * a refusal is shown and the form opens again with the typed text. Only after the entry is saved
 * does commandCode ask for the packing.
 */
#include "shell/edit/archive_guard.h"
#include "shell/edit/dialogs.h"
#include "shell/edit/entry_form.h"
#include "shell/menu/archive/archive_name.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/run/program_file.h"
#include "shell/menu/run/run_entry.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace edit {
namespace {

using menu::shell;

std::string Word(const std::string& text, int n) {
  return tui::UpperStr(tui::ExtractWords(n, 1, text));
}

// The archive, directory and program the form names, checked; the handoff
// fields are filled for packing. Why not, or "".
std::string CheckArchiveDir(const EntryFields& stored) {
  std::string command = tui::StripChar('B', ' ', stored.command);
  // For "RUNZIP GAME WIN PLAY.EXE" the kind is RUNZIP, the name GAME and the program PLAY.EXE, as
  // WIN is skipped.
  shell.runKind = Word(command, 1);
  shell.runDir = Word(stored.directory, 1);
  shell.runName = Word(command, 2);
  std::string program = Word(command, 3);
  if (program == "WIN") program = Word(command, 4);
  if (!menu::IsArchivedKind(shell.runKind))
    return "Need to include RUNZIP or RUNARJ in command field";
  if (!menu::IsPlainArchiveName(shell.runName)) return menu::ArchiveNameRefusal(shell.runName);
  std::string folder = menu::UnpackDir();
  if (!menu::RunDirExists(folder)) return "Directory " + folder + " Not Found";
  // The program as a run looks for it inside the unpacked directory.
  std::string rest = tui::ExtractWords(3, 40, command);
  std::string word = tui::UpperStr(menu::ProgramWord(rest));
  // PLAY.EXE gives the base folder\PLAY; a word without a dot is kept whole.
  std::string base = folder + "\\" + word.substr(0, word.find('.'));
  if (word.empty() || !menu::ProgramFileExists(base, menu::ExtensionAtFirstDot(rest))) {
    return "File " + program + " Not Found";
  }
  return ArchiveFolderRefusal(shell.runDir, folder, shell.startDir);
}

}  // namespace

void ArchiveDirDialog() {
  shell.runKind = "0";
  shell.commandCode = 0;
  EntryFields fields;
  for (;;) {
    FormResult r = EntryForm(kModeArchive, fields, shell.entryNo);
    if (r.end == FormEnd::kEsc) return;
    // The form's window is still open here: ShowEditError closes it after a refusal, the call
    // after SaveEntry otherwise.
    std::string refusal;
    if (r.end == FormEnd::kExists) {
      refusal = r.stored.title + " already exist";
    } else if (r.end == FormEnd::kInvalid) {
      refusal = r.refusal;
    } else {
      refusal = CheckArchiveDir(r.stored);
    }
    if (!refusal.empty()) {
      ShowEditError(refusal, fields);
      continue;
    }
    bool saved = SaveEntry(kModeAdd, r.stored, shell.entryNo);
    tui::CloseWindow();
    if (!saved) {
      // Undoes the kind that CheckArchiveDir set, as nothing will be packed.
      shell.runKind = "0";
      return;
    }
    // The next menu step packs the directory into its archive.
    shell.commandCode = menu::kCmdArchiveDir;
    shell.convertedTitle = r.stored.title;
    return;
  }
}

}  // namespace edit
