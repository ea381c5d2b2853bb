// The dialogs of F2 " LOCATE A FILE " and F10 " SEARCH & COPY ".
#include <string>

#include "base/colours.h"
#include "shell/utility/search/input_fields.h"
#include "shell/utility/search/search.h"
#include "shell/utility/search/search_copy.h"
#include "shell/utility/search/search_state.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace utility {
namespace {

using namespace base;

// The prompts stand fixed at rows 13 and 15 while the about lines start at top + 1, so a top of 9
// leaves room for three of them (rows 10 to 12) and a top of 8 for four.
void DrawDialog(int top, const char* title, std::initializer_list<const char*> about) {
  tui::OpenWindow(9, top, 70, 17, kWhite, kLightGrey, 7);
  tui::WriteCenteredIn(9, 70, top, kRed, kLightGrey, title);
  int row = top + 1;
  for (const char* line : about) tui::WriteAt(13, row++, kBlack, kLightGrey, line);
  tui::WriteAt(13, 13, kBlack, kLightGrey, "Enter A Drive Letter: ");
  tui::WriteAt(13, 15, kBlack, kLightGrey, "[\\PATH\\] FILENAME: ");
  tui::WriteCentered(17, kBlue, kLightGrey, " Enter = Accept ");
}

// The drive and the name: false, with the dialog closed, on Esc.
bool AskPattern(char drive) {
  // The field starts where its prompt ends: 13 + 22 characters = 35, and for the name below 13 +
  // 19 = 32. A longer prompt would need its field moved.
  std::string letter = CharField(std::string(1, drive), 35, 13, kRed, kLightGrey, kCharDrive);
  if (search.lastKey == tui::kKeyEsc) {
    tui::CloseWindow();
    return false;
  }
  search.typedName = TextField("*.*", 32, 15, 38, kRed, kLightGrey, kFieldDialog);
  if (search.lastKey == tui::kKeyEsc) {
    tui::CloseWindow();
    return false;
  }
  // Drive C and *.* give C:\*.*, so a typed path counts from the root of the drive.
  search.searchPattern = letter + ":\\" + tui::StripChar('B', '\\', search.typedName);
  return true;
}

}  // namespace

void LocateFile(char drive) {
  // The unused-archive finder shares this state; left true, the flag would make ListFoundFile pass
  // over used archives.
  search.unusedMode = false;
  tui::ClearArea(1, 25, 80, 25, kLightGrey, kLightGrey);
  DrawDialog(9, " LOCATE A FILE ",
             {"This procedure will find a file or files in your drive.",
              "Enter a filename. Path and wildcards allowed."});
  // On accept the dialog is still open, and RunSearch closes it on each of its ways out.
  if (AskPattern(drive)) RunSearch();
}

void SearchAndCopy(char drive) {
  search.unusedMode = false;
  // The drive passed in is where the copies go; typing another letter in the dialog changes only
  // where matches are sought.
  copying.targetDrive = drive;
  DrawDialog(8, " SEARCH & COPY ",
             {"This procedure will find a file or files on your drive.",
              "It will copy these files to your current directory.",
              "Enter a filename. Path and wildcards allowed."});
  if (AskPattern(drive)) RunSearchCopy();
}

}  // namespace utility
