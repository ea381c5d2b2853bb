/*
 * Unpacks an entry's archive for good and deletes it as the very last step. The name is checked,
 * the archive's directory read, the room compared, the archiver run and the listed files looked up
 * on disk; a failure at any of these returns before the del command, so the archive stays.
 */
#include "shell/menu/archive/archive_convert.h"

#include <cstdint>

#include "host/dos/dirs.h"
#include "host/dos/drive/space.h"
#include "host/dos/path.h"
#include "shell/menu/archive/archive_members.h"
#include "shell/menu/archive/archive_name.h"
#include "shell/menu/archive/archived_run.h"
#include "shell/menu/refusal.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/shell_state.h"
#include "tui/text.h"

namespace menu {
namespace {

std::string BadArchiveText(const std::string& runKind) {
  return runKind == "RUNARJ" ? "ERROR...Possible Security File or Bad File"
                             : "ERROR...Possible Bad File";
}

bool EnoughRoomFor(const std::vector<ArchiveFileMember>& files) {
  int32_t free = 0;
  if (dos::FreeSpace(dos::DriveOfPath(shell.runDir), free) != 0) return false;
  return static_cast<uint64_t>(free) > TotalSize(files);
}

bool Convert() {
  std::string ext = ArchiveExtension(shell.runKind);
  std::string shownName = tui::UpperStr(shell.runName) + ext;
  if (!IsPlainArchiveName(shell.runName)) {
    ShowRefusal(ArchiveNameRefusal(shell.runName));
    return false;
  }
  std::vector<ArchiveFileMember> files;
  ArchiveKind kind = shell.runKind == "RUNARJ" ? ArchiveKind::kArj : ArchiveKind::kZip;
  if (!ReadArchiveFiles(ArchiveFile(), kind, files)) {
    ShowRefusal(BadArchiveText(shell.runKind));
    return false;
  }
  if (!EnoughRoomFor(files)) {
    ShowRefusal("Not Enough Disk Space To Convert " + shownName, 15, 65);
    return false;
  }
  // UnpackArchive sets runKind to "0" during a removal, so the kind is kept here to build the
  // extension for del.
  std::string runKind = shell.runKind;
  if (!UnpackArchive()) return false;
  if (!FilesUnpacked(UnpackDir(), files)) {
    ShowRefusal(shownName + " Was Not Fully Unpacked: It Stays", 14, 66);
    return false;
  }
  // A removal leaves UnpackArchive with startDir current, while del gets a bare file name and so
  // needs runDir.
  dos::ChangeDirAndDrive(shell.runDir);
  RunInterpreter("del " + shell.runName + ArchiveExtension(runKind));
  return true;
}

}  // namespace

void ConvertArchivedEntry() {
  Convert();
  dos::ChangeDirAndDrive(shell.startDir);
  shell.runKind = "0";
}

}  // namespace menu
