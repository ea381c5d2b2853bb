/*
 * Asks for an archive type and a drive, collects the archives that the menu runs, and hands the
 * search over to RunSearch. The request travels through the shared `search` state, so the pattern,
 * the used names and the type must all be set before that call. Either question can be left with
 * Esc, which closes the dialog.
 */
#include "shell/utility/search/finder.h"

#include "base/colours.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/search/input_fields.h"
#include "shell/utility/search/search.h"
#include "shell/utility/search/search_messages.h"
#include "shell/utility/search/search_state.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

constexpr size_t kMenuLineLength = 80;

void DrawFinderDialog() {
  tui::OpenWindow(9, 9, 70, 17, kWhite, kLightGrey, 7);
  tui::WriteAt(14, 10, kBlack, kLightGrey, "This procedure will find unused ZIP Or ARJ files that");
  tui::WriteAt(14, 11, kBlack, kLightGrey, "are not in use with TAMBRIL.");
  tui::WriteAt(24, 13, kBlack, kLightGrey, "Search for ZIP or ARJ: ");
  // Marks the Z of ZIP and the A of ARJ, the two letters that the field takes.
  tui::PaintAttr(35, 13, 35, 13, kRed, kLightGrey);
  tui::PaintAttr(42, 13, 42, 13, kRed, kLightGrey);
  tui::WriteCentered(17, kBlue, kLightGrey, " Enter = Accept ");
}

}  // namespace

std::set<std::string> UsedArchives(const std::vector<std::string>& menuLines,
                                   const std::string& dotType) {
  std::string runKind = dotType == ".ZIP" ? "RUNZIP" : "RUNARJ";
  std::set<std::string> used;
  for (const std::string& line : menuLines) {
    std::string upper = tui::UpperStr(line.substr(0, kMenuLineLength));
    // The first character of a line may be anything; the command must follow it directly. Seven
    // characters are that one plus the six of RUNZIP or RUNARJ.
    if (upper.size() < 7 || upper.compare(1, 6, runKind) != 0) continue;
    // The set keeps an archive once, however many entries run it.
    used.insert(tui::ExtractWords(2, 1, upper) + dotType);
  }
  return used;
}

void FindUnusedArchives() {
  search.unusedMode = true;
  DrawFinderDialog();
  std::string type = CharField("Z", 47, 13, kRed, kLightGrey, kCharArchiveType);
  // CharField returns its letter after Esc too, so only lastKey tells whether the answer counts.
  if (search.lastKey == tui::kKeyEsc) {
    tui::CloseWindow();
    return;
  }
  std::string dotType = type == "A" ? ".ARJ" : ".ZIP";
  tui::WriteAt(24, 14, kBlack, kLightGrey, "Enter A Drive Letter : ");
  std::string drive = CharField("C", 47, 14, kRed, kLightGrey, kCharDrive);
  if (search.lastKey == tui::kKeyEsc) {
    tui::CloseWindow();
    return;
  }
  // Drive C and type Z give C:\*.ZIP.
  search.searchPattern = drive + ":\\*" + dotType;
  std::vector<std::string> menuLines;
  std::string menuFile = menu::JoinDir(menu::shell.startDir, "TAMBRIL.MNU");
  if (menu::ReadTextLines(menuFile, kMenuLineLength, menuLines) != 0) {
    // Without the menu every archive would look unused: say so instead.
    tui::CloseWindow();
    ShowSearchError("Error Reading TAMBRIL.MNU");
    return;
  }
  search.usedArchives = UsedArchives(menuLines, dotType);
  search.archiveType = dotType.substr(1);
  // No CloseWindow follows, because RunSearch closes the open dialog itself.
  RunSearch();
  search.usedArchives.clear();
}

}  // namespace utility
