/*
 * Asks which archiver to use and, for files, what the archive is called, and puts the answers into
 * an ArchiveJob. SelectArchive shows the two prompts in turn at the same place on the screen. The
 * key pressed in AskArchiveType sets the type first; ArchivePathOf may then overrule it by the
 * extension typed, and makes the name a full path. The job is fit for use only when SelectArchive
 * returns true.
 */
#include "shell/filemgr/pack/select_archive.h"

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/names.h"
#include "host/dos/path.h"
#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

constexpr int kRow = 23;

void OpenPrompt() { tui::OpenWindow(11, 22, 68, 24, kLightBlue, kBlack, 2); }

// The one-key field: "Z" or "A" typed or clicked ends it, Enter keeps "Z".
bool AskArchiveType(ArchiveType& type) {
  tui::WriteAt(13, kRow, kYellow, kBlack, "Select Archive, ZIP or ARJ: ");
  // The text starts in column 13, so "ZIP" covers 29 to 31, "ARJ" 36 to 38, and the field is at
  // 41. The click tests below rely on the same columns, so new wording means changing them all.
  tui::PaintAttr(29, kRow, 29, kRow, kLightCyan, kBlack);
  tui::PaintAttr(36, kRow, 36, kRow, kLightCyan, kBlack);
  tui::WriteAt(41, kRow, kWhite, kBlack, "Z");
  tui::PlaceCursor(41, kRow);
  tui::CursorOn();
  char chosen = 0;
  while (chosen == 0) {
    uint8_t key = tui::ReadMenuKey();
    if (key == tui::kKeyEsc || key == tui::kMenuMouseRightButton) break;
    if (key == tui::kMenuMouseLeftButton) {
      // The mouse position counts from 0, the screen columns and rows from 1.
      int col = tui::input.mouseCol + 1, row = tui::input.mouseRow + 1;
      if (row == kRow && col >= 29 && col <= 31) key = 'Z';
      if (row == kRow && col >= 36 && col <= 38) key = 'A';
    }
    if (key == 'Z' || key == 'z' || key == tui::kKeyEnter) chosen = 'Z';
    if (key == 'A' || key == 'a') chosen = 'A';
  }
  tui::CursorOff();
  type = chosen == 'A' ? ArchiveType::kArj : ArchiveType::kZip;
  return chosen != 0;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Every component of a DOS path (after an optional drive and root) a valid
// 8.3 name.
bool ValidDosFilePath(const std::string& path) {
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  if (!rest.empty() && rest[0] == '\\') rest.remove_prefix(1);
  // A bare drive or root, such as "C:" or "C:\", names no file.
  if (rest.empty()) return false;
  while (!rest.empty()) {
    size_t cut = rest.find('\\');
    std::string_view part = rest.substr(0, cut);
    if (!dos::IsValidShortName(part)) return false;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return true;
}

}  // namespace

// `type` is read and written: it supplies a missing extension, and an extension in the name
// replaces it. With ZIP chosen, "backup" becomes BACKUP.ZIP, while "backup.arj" keeps its name and
// switches the job to ARJ.
std::string ArchivePathOf(const std::string& currentPath, const std::string& typed,
                          ArchiveType& type) {
  std::string name = AsciiUpper(TrimBlanks(typed));
  if (!name.empty() && name.back() == '\\') name.pop_back();
  if (Contains(name, ".ZIP")) {
    type = ArchiveType::kZip;
  } else if (Contains(name, ".ARJ")) {
    type = ArchiveType::kArj;
  } else {
    name += type == ArchiveType::kZip ? ".ZIP" : ".ARJ";
  }
  if (!ValidDosFilePath(name)) return "";
  bool drive = name.size() >= 2 && name[1] == ':';
  // From C:\WORK\, "\OLD\A.ZIP" becomes C:\OLD\A.ZIP and "A.ZIP" becomes C:\WORK\A.ZIP; the second
  // needs the current path to end in a backslash. A name with a drive goes to FullPath as typed.
  if (!drive) name = name[0] == '\\' ? currentPath.substr(0, 2) + name : currentPath + name;
  std::string full;
  if (dos::FullPath(name, full) != 0) return "";
  return full;
}

bool SelectArchive(const PaneState& pane, bool askName, ArchiveJob& job) {
  bool covered = CoverTotalsRow(pane);
  OpenPrompt();
  bool chosen = AskArchiveType(job.type);
  tui::CloseWindow();
  if (chosen && askName) {
    OpenPrompt();
    tui::WriteCentered(22, kYellow, kBlack, " Enter an Archive filename ");
    EditResult typed = EditLine("", 13, kRow, 50, kWhite, kBlack, nullptr);
    tui::CloseWindow();
    // Only Enter accepts the line; another key that ends the editing cancels the whole request.
    chosen = typed.key == tui::kKeyEnter;
    if (chosen) {
      job.archive = ArchivePathOf(pane.currentPath, typed.text, job.type);
      if (job.archive.empty() || job.archive.size() > dos::kMaxPath) {
        ShowTwoLineMessage("Invalid Archive filename", typed.text);
        chosen = false;
      }
    }
  }
  // The cover was opened before the prompts, so it is closed after them, and only if
  // CoverTotalsRow reported one.
  if (covered) tui::CloseWindow();
  tui::MouseMoveTo(74, 25);
  return chosen;
}

}  // namespace filemgr
