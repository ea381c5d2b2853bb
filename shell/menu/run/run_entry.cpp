/*
 * Turns the selected entry into a run for the launcher. RunEntry copies its directory and command
 * into `shell`, SplitRunCommand takes an archive kind and name off the front, and the checks then
 * follow the ordinary or the archived path. A refusal leaves `leaveLoop` alone, so the menu goes
 * on.
 */
#include "shell/menu/run/run_entry.h"

#include "base/text.h"
#include "host/dos/dirs.h"
#include "shell/menu/archive/archive_name.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/refusal.h"
#include "shell/menu/run/program_file.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"

namespace menu {
namespace {

bool OrdinaryProgramExists() {
  std::string word = tui::UpperStr(ProgramWord(shell.command));
  std::string name = word.substr(0, word.find('.'));
  std::string extension =
      ExtensionAtFirstDot(tui::UpperStr(tui::ExtractWords(1, 1, shell.command)));
  if (ProgramFileExists(JoinDir(shell.runDir, name), extension)) return true;
  ShowRefusal("File " + word + " Not Found");
  return false;
}

}  // namespace

bool RunDirExists(const std::string& dir) {
  if (dir.size() == 3 && dir[1] == ':' && dir[2] == '\\') return true;
  return dos::DirExists(dir);
}

void SplitRunCommand() {
  shell.runName = "0";
  shell.runKind = tui::UpperStr(shell.command.substr(0, 6));
  if (!IsArchivedKind(shell.runKind)) {
    shell.runKind = "0";
    return;
  }
  std::string rest = shell.command.size() > 7 ? shell.command.substr(7) : "";
  std::string name = tui::ExtractWords(1, 1, rest);
  shell.runName = tui::UpperStr(name);
  int at = tui::WordPos(1, 1, rest);
  // `at` counts from 1, and the last + 1 skips the blank: for "RUNZIP GAMES PLAY.EXE" it is 0 + 5
  // + 1 = 6, which leaves "PLAY.EXE" as the command.
  size_t after = at == 0 ? rest.size() : at - 1 + name.size() + 1;
  shell.command = after < rest.size() ? rest.substr(after) : "";
}

void RunEntry() {
  if (shell.commandCode != kCmdFileManager) {
    if (shell.entryNo < 1 || shell.entryNo > menuGroup.entryCount) return;
    const MenuEntry& entry = menuGroup.entries[shell.entryNo - 1];
    shell.runDir = base::TrimBlanks(entry.directory);
    shell.command = base::TrimBlanks(entry.command);
  }
  SplitRunCommand();
  if (!RunDirExists(shell.runDir)) {
    ShowRefusal("Directory " + tui::UpperStr(shell.runDir) + " Not Found");
    // LeaveShell and DispatchEdit look at `runKind`, so a kind left over from this refused run
    // would be taken for an archived program.
    shell.runKind = "0";
    return;
  }
  bool ready = false;
  if (!IsArchivedKind(shell.runKind)) {
    ready = OrdinaryProgramExists();
  } else if (!IsPlainArchiveName(shell.runName)) {
    ShowRefusal(ArchiveNameRefusal(shell.runName));
    shell.runKind = "0";
  } else {
    ready = PrepareArchivedRun();
  }
  if (!ready) {
    // Whatever the refused run made current, the menu goes on at home.
    dos::ChangeDirAndDrive(shell.startDir);
    return;
  }
  // With the quit flag still set, WriteExitSettings would clear the command and LeaveShell would
  // return the quit code.
  shell.quitRequested = false;
  shell.leaveLoop = true;
}

}  // namespace menu
