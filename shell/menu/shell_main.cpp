#include "shell/menu/shell_main.h"

#include <cstdlib>

#include "base/colours.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/terminal/terminal.h"
#include "host/video.h"
#include "launcher/handoff.h"
#include "shell/menu/archive/archive_convert.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/archive/work_dir.h"
#include "shell/menu/main_menu.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/refusal.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/run/run_entry.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace menu {
namespace {

constexpr int kDosScreenSlot = 3;

void LoadGroupOrStop() {
  int error = LoadGroup();
  if (error != 0) RunTimeError(error);
}

void DrawGroupsAndHighlight() {
  DrawGroupList();
  HighlightGroup(shell.groupNo, shell.groupNo);
}

void RedrawAll() {
  DrawMainFrame();
  DrawGroupsAndHighlight();
}

bool IsEditCommand(uint8_t code) {
  switch (code) {
    case kCmdAdd:
    case kCmdEdit:
    case kCmdMove:
    case kCmdRemove:
    case kCmdArchiveDir:
    case kCmdView:
      return true;
    default:
      return false;
  }
}

void DispatchEdit() {
  uint8_t code = shell.commandCode;
  if (shellParts.editCommand == nullptr) {
    shell.commandCode = 0;
    return;
  }
  shellParts.editCommand(code, shell.entryNo);
  if (shell.commandCode == kCmdEdit) {
    LoadGroupOrStop();
    RedrawAll();
  }
  if (shell.commandCode == kCmdRemove && IsArchivedKind(shell.runKind)) ConvertArchivedEntry();
  HighlightGroup(shell.prevGroupNo, shell.groupNo);
  if (!shell.groupEmpty) {
    RefreshGroup();
    LoadGroupOrStop();
  }
}

void DispatchFileManager() {
  tui::FillDesk(1, 2, 80, 24);
  bool handoff = shellParts.fileManager != nullptr && shellParts.fileManager();
  if (dos::ChangeDirAndDrive(shell.startDir) != 0) RunTimeError(3);
  if (IsArchivedKind(shell.runKind)) {
    RunEntry();
    if (shell.leaveLoop) return;
  } else if (handoff) {
    shell.leaveLoop = true;
    return;
  }
  // Back in the menu: a file manager that gave up (or is not there) must not
  // be entered again at once by the next menu step.
  shell.commandCode = kCmdNone;
  RedrawAll();
}

// The handoff could not be written: the user hears why, the command is
// dropped, and a program unpacked for it is packed back by the next menu step.
void RefuseHandoff(int error) {
  bool readOnly =
      error == dos::kErrAccessDenied && dos::FileExists(handoff::FilePath(shell.startDir));
  ShowRefusal(readOnly ? std::string(handoff::kFileName) + " is in READ-ONLY mode"
                       : std::string("Cannot Write ") + handoff::kFileName);
  if (IsArchivedKind(shell.runKind)) {
    shell.command.assign(1, '0');  // "0", nothing to run; GCC 12 warns falsely on = "0"
  } else {
    ClearHandoff(shell);
  }
}

// The command's line on the cleared DOS screen, so that the user sees what
// runs: in the text buffer and, on a terminal, on its main screen.
void ShowCommand() {
  host::EnterDosScreen();
  // A mode set on the DOS screen blanks it, in the text buffer and on the
  // terminal.
  host::SetTextMode(tui::windows.screenRows, host::ModeCells::kClear);
  host::ClearDosScreen();
  tui::WriteAt(1, 1, base::kLightGrey, base::kBlack, shell.command);
  tui::PlaceCursor(1, 2);
  std::string line = shell.command + "\r\n";
  host::TerminalWrite(line.data(), line.size());
}

}  // namespace

void RunTimeError(int code) {
  tui::RestoreStartMode();
  tui::CursorOn();
  host::EnterDosScreen();
  std::exit(code > 1 && code != handoff::kReload && code < 256 ? code : handoff::kRunTimeError);
}

void StartShell() {
  tui::StartTui();
  tui::FlushKeyboard();
  shell = ShellState{};
  shell.startDir = dos::CurrentPath();
  tui::SetStartDirectory(shell.startDir.c_str());
  shell.commandCode = 0;
  tui::SaveScreen(kDosScreenSlot);
  CleanWorkDir();
  ReadSettings();
  // Mode 3 in 25 rows with the screen blanked, where MODE CON LINES=50 and
  // the 25-line mode set after it leave a PC's adapter; set in this
  // process, without a command interpreter to run MODE.
  tui::SetTextRows(25);
  tui::CursorOff();
  LoadGroupOrStop();
  if (shell.commandCode == kCmdUtility) LoadGroupOrStop();
  DrawMainFrame();
  if (shell.commandCode != kCmdFileManager) DrawGroupsAndHighlight();
  shell.leaveLoop = false;
  if (tui::input.mousePresent) {
    tui::MouseColRange(1, 80);
    tui::MouseRowRange(1, 25);
  }
}

void Dispatch() {
  if (shell.leaveLoop) return;
  uint8_t code = shell.commandCode;
  if (code == kCmdRedraw) {
    RedrawAll();
  } else if (IsEditCommand(code)) {
    DispatchEdit();
  } else if (code == kCmdFindUnused) {
    if (shellParts.findUnusedArchives != nullptr) shellParts.findUnusedArchives();
    LoadGroupOrStop();
    HighlightGroup(shell.groupNo, shell.groupNo);
    tui::MouseMoveTo(62, 25);
  } else if (code == kCmdFileManager) {
    DispatchFileManager();
  } else if (shell.groupChangePending) {
    shell.entryNo = 1;
    LoadGroupOrStop();
    HighlightGroup(shell.prevGroupNo, shell.groupNo);
  } else {
    RunEntry();
  }
}

bool WriteExitSettings() {
  if (dos::ChangeDirAndDrive(shell.startDir) != 0) RunTimeError(3);
  shell.line7 = 0;
  shell.line12 = 0;
  if (shell.quitRequested) {
    ClearHandoff(shell);
    shell.commandCode = kCmdNone;
  }
  int error = WriteSettings();
  if (error == 0 || shell.quitRequested) return true;
  RefuseHandoff(error);
  return false;
}

int LeaveShell() {
  tui::FreeScreen(kDosScreenSlot);
  tui::RestoreStartMode();
  tui::CursorOn();
  if (shell.quitRequested) {
    dos::ChangeDirAndDrive(shell.startDir);
    tui::Flush();
    return handoff::kQuit;
  }
  bool archived = !shell.runKind.empty() && shell.runKind[0] == 'R';
  dos::ChangeDirAndDrive(archived ? JoinDir(shell.runDir, shell.runName) : shell.runDir);
  if (shell.runKind != "EDIT") ShowCommand();
  return handoff::kRunCommand;
}

int ExitShell() {
  WriteExitSettings();
  return LeaveShell();
}

int RunShell() {
  StartShell();
  for (;;) {
    GetMenuCommand();
    Dispatch();
    if (!shell.leaveLoop) continue;
    // A command whose handoff is not on disk is never run: the launcher
    // would run whatever the old file says.
    if (WriteExitSettings()) break;
    shell.leaveLoop = false;
  }
  return LeaveShell();
}

}  // namespace menu
