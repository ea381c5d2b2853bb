/*
 * Lists the members of a ZIP or ARJ file by running the archiver in a work directory and parsing
 * the listing it leaves there. Browse then loops over MemberBrowser: keys re-sort the list,
 * MemberAction views a member or answers Enter for a program, and Browse turns that into a run
 * request in shell.runKind and shell.command. ArchiveList makes the work directory current first,
 * which the relative file names in the archiver commands rely on, and leaves and removes it at the
 * end.
 */
#include "shell/filemgr/archive/archive_list.h"

#include "base/colours.h"
#include "base/text.h"
#include "host/dos/dirs.h"
#include "host/dos/files.h"
#include "host/dos/search.h"
#include "shell/filemgr/archive/archive_listing.h"
#include "shell/filemgr/archive/member_browser.h"
#include "shell/filemgr/dialogs/messages.h"
#include "shell/menu/archive/work_dir.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/refusal.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/shell_parts.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace filemgr {
namespace {

using namespace base;
using menu::shell;

constexpr const char* kListingFile = "zip.tmp";
constexpr uint8_t kEverything = 0x37;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string UpToDot(const std::string& name) { return name.substr(0, name.find('.')); }

bool IsProgramName(const std::string& name) {
  return Contains(name, ".BAT") || Contains(name, ".COM") || Contains(name, ".EXE");
}

// The archive as the member commands name it: its directory and its name
// without extension, which the archivers complete.
std::string ArchiveWithoutExtension() { return menu::JoinDir(shell.runDir, shell.runName) + " "; }

MemberListing ListMembers(const std::string& type, const std::string& archivePath) {
  std::string listing = menu::WorkDir() + "\\" + kListingFile;
  // A listing left from an earlier run must not be taken for this archive's if the archiver writes
  // none.
  dos::Delete(listing);
  if (type == ".ZIP") {
    menu::RunInterpreter(std::string("pkunzip -@") + kListingFile + " " + archivePath + "> NUL");
  } else {
    menu::RunInterpreter("arj l -he1 " + archivePath + "> " + kListingFile);
  }
  std::string text;
  menu::ReadWholeFile(listing, text);
  dos::Delete(listing);
  return type == ".ZIP" ? ParseZipListing(text) : ParseArjListing(text);
}

// Unpacks one member into the work directory (the current directory), shows
// it and deletes it again, by its exact path.
void ViewMember(const std::string& type, const std::string& name) {
  if (menu::shellParts.viewDocument == nullptr) return;
  std::string archive = ArchiveWithoutExtension();
  if (type == ".ZIP") {
    menu::RunInterpreter("pkunzip -o " + archive + name + ">NUL");
  } else {
    menu::RunInterpreter("arj e " + archive + name + ">NUL");
  }
  std::string unpacked = menu::WorkDir() + "\\" + name;
  if (dos::FileExists(unpacked)) menu::shellParts.viewDocument(unpacked, name);
  dos::Delete(unpacked);
}

uint8_t MemberAction(const std::string& type, const std::string& name, uint8_t key) {
  // Alt-V shows a program instead of running it; an archive inside the archive is neither shown
  // nor run.
  if (IsProgramName(name) && key != tui::kKeyAltV) return tui::kKeyEnter;
  if (Contains(name, ".ARJ") || Contains(name, ".ZIP")) return 0;
  ViewMember(type, name);
  return 0;
}

void DrawSortBar() {
  tui::ClearArea(1, 25, 80, 25, kLightGrey, kLightGrey);
  tui::WriteAt(5, 25, kBlack, kLightGrey, "Sort: [Name  Extension]    View");
  for (int col : {12, 18, 32}) tui::PaintAttr(col, 25, col, 25, kRed, kLightGrey);
}

void ShowSecured() {
  tui::OpenWindow(16, 11, 64, 13, kWhite, kRed, 7);
  tui::Beep(1, 2000, 50);
  tui::WriteCentered(12, kWhite, kRed, "ERROR...Possible Security File");
  tui::WaitKey();
  tui::CloseWindow();
  shell.runKind = "0";
}

// True when a folder holds anything besides "." and "..".
bool HoldsAnything(const std::string& folder) {
  dos::SearchRec rec;
  for (int e = dos::FindFirst(folder + "\\*.*", kEverything, rec); e == 0; e = dos::FindNext(rec)) {
    if (rec.name != "." && rec.name != "..") return true;
  }
  return false;
}

// A run would unpack into runDir\runName, which the shell packs back into
// the archive afterwards: what stands there already would end up inside it.
// An empty folder (an earlier run's) holds nothing to pack.
bool UnpackPlaceFree() {
  std::string place = menu::JoinDir(shell.runDir, shell.runName);
  // For GAME.ZIP the place is GAME in the archive's directory; a file of that name is in the way
  // as well as a filled folder.
  bool inTheWay = dos::DirExists(place) ? HoldsAnything(place) : dos::FileExists(place);
  if (!inTheWay) return true;
  menu::ShowRefusal("Directory " + shell.runName + " Already Exists");
  return false;
}

void Browse(const std::string& type, MemberListing& listing) {
  DrawSortBar();
  tui::OpenWindow(26, 4, 54, 22, kRed, kCyan, 0);
  tui::DrawBox(28, 5, 52, 21, kRed, kCyan, 2);
  tui::WriteCentered(5, kWhite, kCyan, " " + shell.command + " ");
  // Sorted by name here, then by extension in the first pass below, as key starts as Alt-E. The
  // second sort is stable, so B.EXE, A.TXT, A.EXE ends as A.EXE, B.EXE, A.TXT.
  SortMembersByName(listing.names);
  uint8_t key = tui::kKeyAltE;
  shell.runName = UpToDot(shell.command);
  MemberActionFn action = [&type](const std::string& name, uint8_t k) {
    return MemberAction(type, name, k);
  };
  size_t selected = 0;
  for (;;) {
    if (key == tui::kKeyAltN) SortMembersByName(listing.names);
    if (key == tui::kKeyAltE) SortMembersByExtension(listing.names);
    key = MemberBrowser(listing.names, action, selected);
    if (key == tui::kKeyEsc) break;
    // If the place is taken, the loop shows the list again; Enter matches neither sort key, so the
    // order stays.
    if (key == tui::kKeyEnter && UnpackPlaceFree()) {
      std::string program = UpToDot(listing.names[selected]);
      bool zip = type == ".ZIP";
      shell.runKind = zip ? "RUNZIP" : "RUNARJ";
      // Picking PLAY.EXE in GAME.ZIP gives the command "runzip GAME PLAY". This overwrites the
      // archive's file name in command, so runName is taken from it before the loop.
      shell.command = (zip ? "runzip " : "runarj ") + shell.runName + " " + program;
      break;
    }
  }
  tui::CloseWindow();
}

}  // namespace

std::string ArchiveType(const std::string& fileName) {
  size_t dot = fileName.find('.');
  if (dot == std::string::npos) return "";
  std::string ext = AsciiUpper(fileName.substr(dot, 4));
  return ext == ".ZIP" || ext == ".ARJ" ? ext : "";
}

void ArchiveList(const std::string& archivePath, const std::string& paneDir) {
  std::string type = ArchiveType(shell.command);
  if (type.empty()) return;
  std::string work = menu::WorkDir();
  int made = dos::MakeDir(work);
  // A failed MakeDir may only mean that the directory exists, so being able to enter it decides;
  // the result serves the error message.
  if (dos::ChangeDirAndDrive(work) != 0) {
    ShowDirError(made, work);  // the listing has nowhere to go
  } else {
    MemberListing listing = ListMembers(type, archivePath);
    if (listing.secured) {
      ShowSecured();
    } else {
      Browse(type, listing);
    }
  }
  // DOS does not remove the current directory or one with files in it, so the work directory is
  // left first; the listing and viewed members are deleted after use for the same reason.
  dos::ChangeDirAndDrive(paneDir);
  dos::RemoveDir(work);
}

}  // namespace filemgr
