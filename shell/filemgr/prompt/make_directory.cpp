/*
 * Asks for a name, turns it into a full path and creates the directory. NewDirectoryPath checks
 * the text without touching the disk; its empty result becomes a path-not-found error, so that
 * refused names and DOS failures end in the same message.
 */
#include "shell/filemgr/prompt/make_directory.h"

#include "base/colours.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/filemgr/prompt/dos_command.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Invalid(const std::string& name) {
  if (name.empty() || name[0] == ':' || name[0] == '\\') return true;
  // The search starts at index 2, so a drive's colon at index 1 passes and "AB:C" is refused.
  if (name.find(':', 2) != std::string::npos || name.find("\\\\") != std::string::npos) return true;
  if (name.size() >= 2 && name[1] == ':' && (name.size() < 3 || name[2] != '\\')) return true;
  return name.size() >= 2 && name[1] == '\\';
}

bool Absolute(const std::string& name) {
  return name.size() >= 3 && IsLetter(name[0]) && name[1] == ':' && name[2] == '\\';
}

}  // namespace

std::string NewDirectoryPath(const std::string& basePath, const std::string& typed) {
  std::string name = typed;
  if (!name.empty() && name.front() == '\\') name.erase(0, 1);
  // Trimming comes before the check: with base "C:\UTIL\", "\SUB\" becomes "C:\UTIL\SUB", while
  // "D:\" shrinks to "D:" and is refused.
  if (!name.empty() && name.back() == '\\') name.pop_back();
  if (Invalid(name)) return "";
  return Absolute(name) ? name : basePath + name;
}

bool MakeDirectory(const PaneState& pane, const DirList& list) {
  if (list.marked) return false;
  bool covered = CoverTotalsRow(pane);
  tui::OpenWindow(11, 22, 68, 24, kLightBlue, kBlack, 2);
  tui::WriteCentered(22, kYellow, kBlack, " Enter New Directory ");
  EditResult typed = EditLine("", 13, 23, 50, kWhite, kBlack, nullptr);
  tui::CloseWindow();
  if (covered) tui::CloseWindow();
  if (typed.key != tui::kKeyEnter) return false;
  std::string path = NewDirectoryPath(pane.currentPath, typed.text);
  int error = path.empty() ? dos::kErrPathNotFound : dos::MakeDirAsTyped(path);
  if (error == dos::kErrNone) return true;
  // A refused name has no path, so the message gets the text as typed.
  ShowDirError(error, path.empty() ? typed.text : path);
  return false;
}

}  // namespace filemgr
