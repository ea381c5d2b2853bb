/*
 * Renames the current entry within its directory. RenameEntry first refuses protected entries,
 * then asks for the name, and lets NameAccepted reject it before the drive is probed. Source and
 * target are then resolved to host paths, which decides between a plain rename and a replacement
 * that TargetMayGo has to allow. The return value says whether the pane must be read again, so it
 * is true after a failed rename as well.
 */
#include "shell/filemgr/ops/rename_entry.h"

#include <sys/stat.h>

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/dos/resolve.h"
#include "shell/filemgr/dialogs/drive_probe.h"
#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/ops/ask_yes_no.h"
#include "shell/filemgr/ops/host_remove.h"
#include "shell/filemgr/ops/protected_file.h"
#include "shell/filemgr/pane/pane_read.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

bool HasPath(const std::string& name) { return name.find_first_of(":\\") != std::string::npos; }

std::string AskNewName(const PaneState& pane, const std::string& name, bool& cancelled) {
  // The totals row may get a window of its own under this one. The edit window closes first and
  // the cover second, the reverse of the order they were opened in.
  bool covered = CoverTotalsRow(pane);
  tui::OpenWindow(11, 22, 68, 24, kLightBlue, kBlack, 2);
  tui::WriteCentered(22, kYellow, kBlack, " Rename " + name + " to... ");
  EditResult typed = EditLine("", 13, 23, 50, kWhite, kBlack, nullptr);
  tui::CloseWindow();
  if (covered) tui::CloseWindow();
  cancelled = typed.key != tui::kKeyEnter;
  return std::string(TrimBlanks(typed.text));
}

// Two paths are the same entry when device and inode agree, whatever their spelling. Hard links to
// one file match too; rename() between those would report success and change nothing.
bool SameHostEntry(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool AskOverwrite(const std::string& target, const char* why) {
  YesNoQuestion q;
  q.row11 = target;
  q.row12 = why;
  q.row13 = "Overwrite file?  Yes  No";
  q.yesCol = 45;
  q.noCol = 50;
  return AskYesNo(q);
}

// The new name is refused before anything is looked at on the disk when it
// names a path (also an existing subdirectory), holds wildcards or is no
// valid DOS name.
bool NameAccepted(const std::string& currentPath, const std::string& name, std::string& typed) {
  if (!HasPath(typed) && dos::DirExists(currentPath + typed)) typed = currentPath + typed;
  if (HasPath(typed)) {
    ShowTwoLineMessage("Can not RENAME to a Path", typed);
    dos::ChangeDir(DirForm(currentPath));
    return false;
  }
  if (!dos::IsValidShortName(typed)) {
    ShowTwoLineMessage("Can not RENAME to an Invalid Name", typed);
    return false;
  }
  // Only the typed name is raised to upper case here, so "readme.txt" for README.TXT is refused: a
  // change of case alone is not a rename.
  if (AsciiUpper(typed) == name) {
    ShowTwoLineMessage("Can not RENAME to itself!!", name);
    return false;
  }
  return true;
}

// Asks what an existing target needs; true when it may be replaced.
bool TargetMayGo(const std::string& targetDos, const std::string& typed) {
  // Hidden and system targets are refused outright. A read-only one needs two Yes answers, the
  // general question and then its own.
  uint8_t attr = AttrOnDisk(targetDos);
  if (HiddenOrSystem(attr)) {
    ShowProtectedFile(AsciiUpper(typed), attr, "Can not WRITE to it");
    return false;
  }
  if (!AskOverwrite(targetDos, "Target file already exist")) return false;
  if (attr & dos::kAttrReadOnly) return AskOverwrite(targetDos, "Target file is Read-Only");
  return true;
}

}  // namespace

bool RenameEntry(FileManagerState& fm) {
  // Rename works on the one entry under the bar, so it does nothing while files are marked.
  if (fm.list.Empty() || fm.list.marked) return false;
  const std::string& path = fm.pane.currentPath;
  std::string name = EntryFileName(fm.list, fm.pane.current);
  if (name == "..") return false;
  if (!DenyIfProtected(path + name, name)) return false;
  uint8_t attr = AttrOnDisk(path + name);
  if (HiddenOrSystem(attr)) {
    ShowProtectedFile(name, attr, "Can not RENAME file");
    return false;
  }
  bool cancelled = false;
  std::string typed = AskNewName(fm.pane, name, cancelled);
  // Blanks were trimmed, so a name of blanks only counts as cancelled.
  if (cancelled || typed.empty()) return false;
  if (!NameAccepted(path, name, typed)) return false;
  if (!CheckDriveWritable(ProbeReport::kReporting, path, path)) return false;

  dos::Resolved source, target;
  // The lookup uses upper case, while a new host name keeps the case typed: "Notes.txt" is looked
  // up as NOTES.TXT and created as Notes.txt.
  std::string targetDos = path + AsciiUpper(typed);
  if (dos::Resolve(path + name, true, source) != dos::kErrNone) return true;  // gone meanwhile
  // A target that does not exist is the usual case and is told by target.exists; an error here
  // means that the path itself could not be resolved.
  int error = dos::Resolve(targetDos, false, target);
  if (error != dos::kErrNone) {
    ShowTwoLineMessage("Unable To Access Drive", targetDos);
    return false;
  }
  // Must come before the overwrite question, or the user would be asked to replace the file with
  // itself.
  if (target.exists && SameHostEntry(source.host, target.host)) {
    ShowTwoLineMessage("Can not RENAME to itself!!", name);
    return false;
  }
  if (target.exists) {
    if (!TargetMayGo(targetDos, typed)) return false;
    // The existing host name is reused here, so the file takes over the target's spelling and not
    // the one typed.
    error = RenameReplacing(source.host, target.host);
  } else {
    // The folder comes from the resolved source, so the entry stays in its host directory. If the
    // name has been taken since the lookup, this fails and does not overwrite it.
    error = RenameNoReplace(source.host, dos::JoinHostPath(source.hostFolder, typed));
  }
  if (error != dos::kErrNone) {
    ShowTwoLineMessage("Unable To RENAME " + name, DriveMessageText(error, path));
    return true;
  }
  return true;
}

}  // namespace filemgr
