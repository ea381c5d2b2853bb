/*
 * Takes an archived program through its cycle: space check, unpacking, search for the program file
 * and, at a later menu step, packing back. The steps share their state in shell: runKind, runDir
 * and runName tell which archive is meant, and commandCode tells a normal run from a file manager
 * run or a conversion. A runKind of "0" means that no archive is pending, so RepackIfNeeded then
 * returns without packing.
 */
#include "shell/menu/archive/archived_run.h"

#include <cstdint>

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/space.h"
#include "host/dos/errors.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "shell/menu/archive/archive_name.h"
#include "shell/menu/archive/drive_message.h"
#include "shell/menu/archive/unpack_result.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/refusal.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/run/program_file.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"
#include "tui/tui.h"

namespace menu {
namespace {

std::string SelectedTitle() {
  // entryNo counts from 1. Outside the group the title is empty, and the progress window then
  // opens without a heading.
  if (shell.entryNo < 1 || shell.entryNo > menuGroup.entryCount) return "";
  return std::string(base::TrimBlanks(menuGroup.entries[shell.entryNo - 1].displayTitle));
}

// The progress window of unpacking and packing, rows 11 to 14.
void OpenProgressWindow(const std::string& heading) {
  tui::OpenWindow(11, 11, 68, 14, base::kWhite, base::kLightGrey, 7);
  if (!heading.empty()) tui::WriteCentered(12, base::kWhite, base::kRed, "  " + heading + "  ");
}

}  // namespace

std::string ArchiveExtension(const std::string& runKind) {
  if (runKind == "RUNZIP") return ".ZIP";
  if (runKind == "RUNARJ") return ".ARJ";
  return "";
}

bool IsArchivedKind(const std::string& runKind) { return !ArchiveExtension(runKind).empty(); }

std::string UnpackDir() { return JoinDir(shell.runDir, shell.runName); }

std::string ArchiveFile() {
  return JoinDir(shell.runDir, shell.runName + ArchiveExtension(shell.runKind));
}

bool CheckArchiveSpace() {
  shell.runDir = tui::UpperStr(shell.runDir);
  std::string shownName = tui::UpperStr(shell.runName) + ArchiveExtension(shell.runKind);
  dos::SearchRec rec;
  if (dos::FindFirst(ArchiveFile(), dos::kAttrArchive | dos::kAttrReadOnly, rec) != 0) {
    ShowRefusal(shownName + " not found");
    shell.runKind = "0";
    return false;
  }
  if (rec.attr & dos::kAttrReadOnly) {
    ShowRefusal(shownName + " is in READ-ONLY mode");
    ClearHandoff(shell);
    return false;
  }
  // Three and a quarter times the size, in 64 bits: in 32 an archive of some
  // 660 MB would wrap the need around and pass the check.
  int64_t need = rec.size / 4 + int64_t{rec.size} * 3;
  int32_t free = 0;
  dos::FreeSpace(dos::DriveOfPath(shell.runDir), free);
  // The free space must exceed the need: an archive of 1000 bytes needs 250 + 3000 = 3250, and
  // exactly 3250 bytes free is refused.
  if (free > need) return true;
  tui::OpenWindow(15, 11, 65, 15, base::kWhite, base::kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(11, base::kLightCyan, base::kRed, " " + shell.runDir + " ");
  tui::WriteCentered(13, base::kWhite, base::kRed, "Not Enough Disk Space To Run " + rec.name);
  tui::WaitKey();
  shell.runKind = "0";
  tui::CloseWindow();
  return false;
}

bool UnpackArchive() {
  bool converting = shell.commandCode == kCmdRemove;
  std::string ext = ArchiveExtension(shell.runKind);
  std::string unpackDir = UnpackDir();
  if (shell.commandCode == kCmdFileManager) {
    OpenProgressWindow(unpackDir);
  } else {
    OpenProgressWindow(converting ? "" : SelectedTitle());
  }
  if (converting) {
    tui::WriteCentered(12, base::kBlack, base::kLightGrey,
                       "One moment please....Creating Directory:");
    tui::WriteCentered(13, base::kBlack, base::kLightGrey, tui::UpperStr(unpackDir));
  } else {
    tui::WriteCentered(13, base::kBlack, base::kLightGrey,
                       "One moment please....Processing " + ext + " file");
  }
  tui::Flush();
  // The archivers get runName without a path, so runDir must be current before they start.
  dos::ChangeDirAndDrive(shell.runDir);
  bool arj = shell.runKind == "RUNARJ";
  // The switches -y and -o answer the overwrite question in advance; with the output sent to NUL
  // the user would not see it.
  int exitCode =
      arj ? RunInterpreter("arj x -y -he1 " + shell.runName + " " + unpackDir + "\\>NUL")
          : RunInterpreter("pkunzip -o -d -Jrhs " + shell.runName + " " + unpackDir + ">NUL");
  tui::CloseWindow();
  int drive = dos::DriveOfPath(unpackDir);
  int writable = dos::DriveWritable(drive);
  // A drive that refuses writes turns a failure into a write error whatever the archiver's code.
  // If the drive does take writes but PKUNZIP gave 4, writable is 0 and DriveWriteMessage falls
  // back to its general text.
  UnpackResult result = JudgeUnpack(exitCode, arj, writable == 0);
  if (result != UnpackResult::kDone) {
    if (result == UnpackResult::kWriteError) {
      std::string prefix = std::string(1, dos::DriveLetter(drive)) + ":";
      DriveMessage message = DriveWriteMessage(writable, prefix);
      ShowRefusal(message.text, 16, 64, message.colour);
    } else {
      ShowRefusal(arj ? "ERROR...Possible Security File or Bad File" : "ERROR...Possible Bad File");
    }
    shell.runKind = "0";
    dos::ChangeDirAndDrive(shell.startDir);
    return false;
  }
  // A conversion deletes the archive itself, once it has seen every file
  // unpacked (archive_convert.h).
  if (converting) {
    // Only a conversion goes back to startDir after success. A normal run leaves runDir current
    // and runKind set, because RepackIfNeeded needs the kind later.
    dos::ChangeDirAndDrive(shell.startDir);
    shell.runKind = "0";
  }
  return true;
}

bool PrepareArchivedRun() {
  if (!CheckArchiveSpace() || !UnpackArchive()) return false;
  tui::CursorOff();
  std::string word = tui::UpperStr(ProgramWord(shell.command));
  // Cuts at the first dot: GAME.EXE gives GAME. Without a dot, find returns npos and the whole
  // word is kept.
  std::string name = word.substr(0, word.find('.'));
  std::string base = UnpackDir() + "\\" + name;
  if (ProgramFileExists(base, ExtensionAtFirstDot(shell.command))) return true;
  // runKind stays set on this failure, unlike in the two steps before, so the directory just
  // unpacked can still be packed back.
  ShowRefusal("File " + word + " Not Found", 14, 66);
  return false;
}

void RepackIfNeeded() {
  tui::ShowClock();
  // After a removal nothing may be packed back, so the kind is dropped before it is tested.
  if (shell.commandCode == kCmdRemove) shell.runKind = "0";
  if (!IsArchivedKind(shell.runKind)) {
    shell.runKind = "0";
    return;
  }
  shell.runName = tui::UpperStr(shell.runName);
  // The name goes into pkzip's command line: a damaged settings file must
  // not make it name other files.
  if (!IsPlainArchiveName(shell.runName)) {
    ClearHandoff(shell);
    WriteSettings();
    return;
  }
  std::string ext = ArchiveExtension(shell.runKind);
  std::string unpackDir = UnpackDir();
  dos::ChangeDirAndDrive(shell.runDir);
  // Without the unpack directory there is nothing to pack. The cleared handoff is saved as well,
  // so that the same archive is not tried again.
  if (!dos::DirExists(unpackDir)) {
    dos::ChangeDirAndDrive(shell.startDir);
    ClearHandoff(shell);
    WriteSettings();
    return;
  }
  std::string heading = SelectedTitle();
  if (shell.commandCode == kCmdFileManager) heading = shell.runName;
  if (shell.commandCode == kCmdArchiveDir && !shell.convertedTitle.empty()) {
    heading = shell.convertedTitle;
  }
  OpenProgressWindow(heading);
  tui::WriteCentered(13, base::kBlack, base::kLightGrey,
                     "Please wait one moment...Updating " + shell.runName + ext);
  tui::Flush();
  // PKZIP's -m deletes the files once they are packed, and -rp takes in the subdirectories with
  // their paths.
  if (shell.runKind == "RUNZIP") {
    RunInterpreter("pkzip -es -u -m -rp " + shell.runName + " " + unpackDir + "\\*.*>NUL");
  } else {
    // ARJ packs the current directory when no files are named, so the unpack directory is entered
    // first. The path in the command names the archive instead: C:\GAMES\CHESS stands for
    // C:\GAMES\CHESS.ARJ, next to the directory.
    dos::ChangeDir(unpackDir);
    RunInterpreter("arj m -a1 -u -r -m4 " + unpackDir + ">NUL");
    // DOS does not remove the current directory, so it must be left before RemoveDir.
    dos::ChangeDirAndDrive(shell.runDir);
    dos::RemoveDir(unpackDir);
  }
  dos::ChangeDirAndDrive(shell.startDir);
  // Clearing comes before saving; the other way round the settings would still name an archive
  // that is already packed.
  ClearHandoff(shell);
  WriteSettings();
  tui::CloseWindow();
}

}  // namespace menu
