/*
 * Reads a command line and acts on it in one of three ways. DosCommand tests for a bare drive
 * change, then for a CD, and stores other text in menu::shell with fm.leave set. The first two
 * meet in ShowNewDirectory, which rereads the pane even after a failed change, then writes the
 * settings. Windows opened for the prompt are closed again before the command is acted on.
 */
#include "shell/filemgr/prompt/dos_command.h"

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/errors.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_state.h"
#include "tui/path.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr int kFieldWidth = 50;

bool IsDriveChange(const std::string& text) {
  // The length must be exactly 2, so "D:" changes the drive while "D:\UTIL" goes on to the later
  // tests.
  return text.size() == 2 && text[1] == ':' && dos::DriveIndex(text[0]) >= 0;
}

// "CD" in either case, followed by a blank, "." or "\".
bool IsCd(const std::string& text) {
  // A bare "CD" is too short to count and is run as a command, as is a longer word such as "CDX".
  if (text.size() < 3 || AsciiUpper(text.substr(0, 2)) != "CD") return false;
  return text[2] == ' ' || text[2] == '.' || text[2] == '\\';
}

// The current path becomes the directory now current (or stays when the
// change failed) and the pane is read again.
void ShowNewDirectory(FileManagerState& fm, int error) {
  if (error == dos::kErrNone && !fm.leave) {
    fm.pane.currentPath = tui::AddBackslash(dos::CurrentPath());
  }
  menu::shell.fileManagerPath = fm.pane.currentPath;
  fm.pane.pattern = "*.*";
  RereadPane(fm.pane, fm.list);
  menu::WriteSettings();
}

void ChangeDrive(FileManagerState& fm, const std::string& text) {
  int error = dos::SetCurrentDrive(dos::DriveIndex(text[0]));
  std::string dir;
  // Only the error matters here, not the text in dir: if the new drive cannot give its directory,
  // the pane keeps its path.
  if (error == dos::kErrNone) error = dos::GetCurrentDir(-1, dir);
  ShowNewDirectory(fm, error);
}

}  // namespace

bool CoverTotalsRow(const PaneState& pane) {
  if (!pane.dualPane) return false;
  tui::OpenWindow(2, kTotalsRow, 79, kTotalsRow, kBlack, kBlack, 0);
  return true;
}

EditResult AskDosCommand(const PaneState& pane) {
  bool covered = CoverTotalsRow(pane);
  tui::OpenWindow(11, 22, 68, 24, kLightBlue, kBlack, 2);
  tui::WriteCentered(22, kYellow, kBlack, "  Enter A DOS Command  ");
  tui::WriteAt(13, 23, kWhite, kBlack, ">");
  CommandHistory history = LoadHistory();
  EditResult result = EditLine("", 15, 23, kFieldWidth, kWhite, kBlack, &history);
  // A text enters the history only after Enter, and only when it is not there yet.
  if (result.key == tui::kKeyEnter && !history.Holds(result.text)) {
    AddToHistory(history, result.text);
  }
  tui::CloseWindow();
  // The cover was opened first, so it is closed last, and only if it was opened at all.
  if (covered) tui::CloseWindow();
  return result;
}

std::string CdTarget(const std::string& currentPath, const std::string& text) {
  if (text.size() >= 2 && text[1] == ':') return tui::AddBackslash(text);
  if (text == "..") return currentPath.size() <= 3 ? "" : tui::ParentPath(currentPath);
  if (!text.empty() && text[0] == '\\')
    return tui::AddBackslash(currentPath.substr(0, 3) + text.substr(1));
  // From "C:\UTIL\", "SUB" gives "C:\UTIL\SUB\" here, while "\TMP" was already turned into
  // "C:\TMP\" above. "..\.." is simply appended and left for DOS to resolve.
  return tui::AddBackslash(currentPath + text);
}

void DosCommand(FileManagerState& fm) {
  EditResult typed = AskDosCommand(fm.pane);
  if (typed.key != tui::kKeyEnter) {
    tui::MouseMoveTo(22, 25);
    return;
  }
  const std::string& text = typed.text;
  if (IsDriveChange(text)) {
    ChangeDrive(fm, text);
  } else if (IsCd(text)) {
    // Dropping the two letters and then the blanks turns "CD .." into ".." and "CD\UTIL" into
    // "\UTIL".
    std::string target = CdTarget(fm.pane.currentPath, tui::StripChar('A', ' ', text.substr(2)));
    if (target.empty()) return;
    // DOS does not accept a trailing backslash on a directory other than a root, hence DirForm.
    int error = dos::ChangeDirAndDrive(DirForm(target));
    ShowNewDirectory(fm, error);
  } else {
    // Handed to the launcher, which runs it in the pane's directory (also
    // when the prompt opened on a pane switch rather than on Alt-D).
    menu::shell.command = text;
    menu::shell.runKind = "0";
    menu::shell.runDir = DirForm(fm.pane.currentPath);
    fm.leave = true;
    if (text.size() > 2 && text[1] == ':') return;
  }
  tui::MouseMoveTo(22, 25);
}

}  // namespace filemgr
