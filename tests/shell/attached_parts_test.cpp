// The shipped TAMBRILM has its parts attached: the editing commands and the
// utility menu act, in the program as a user starts it.
#include <gtest/gtest.h>

#include "base/text.h"
#include "shell/menu/menu_file/text_file.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace {

using harness::Script;

TEST(AttachedParts, AltAAddsAnEntryAndAltUOpensTheUtilityMenu) {
  sandbox::Sandbox sb;
  Script s;
  s.Keys("c").Key(tui::kKeyAltA).Keys("Golf").Key(tui::kKeyEnter).Keys("C:\\GAMES");
  s.Key(tui::kKeyEnter).Keys("GOLF.EXE").Key(tui::kKeyF2);
  s.Key(tui::kKeyAltU).Key(tui::kKeyUp).Key(tui::kKeyEnter);  // the last line: a TAMBRILU tool
  s.Key(tui::kKeyEsc).Key(tui::kKeyEsc).Key(tui::kKeyF3);
  EXPECT_EQ(harness::Run(harness::ProgramPath("tambrilm"), {}, s), 1);
  std::vector<std::string> lines = base::SplitDosLines(sb.Read("TAMBRIL/TAMBRIL.MNU"), 80);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 7),
            (std::vector<std::string>{"[C] GROUP C", "Golf", " C:\\GAMES", " GOLF.EXE", " "}));
  // The utility menu came and went: the command bar is back.
  EXPECT_EQ(harness::Text(1, 25, 7), "F1 Help");
}

}  // namespace

namespace {

// F2 and F10 of the file manager reach the file search of the utility part.
TEST(AttachedParts, TheFileManagersF2ListsAndF10CopiesIntoThePanesFolder) {
  sandbox::Sandbox sb;
  sb.Write("WORK/NOTE.TXT", "found");
  sb.MakeDir("DEST");
  Script locate;
  locate.Key(tui::kKeyAltD).Key(tui::kKeyF2).Key(tui::kKeyEnter).Keys("NOTE.TXT\r");
  EXPECT_EQ(harness::Run(harness::ProgramPath("tambrilm"), {}, locate), 124);  // in the list
  std::string shown = harness::Dump();
  EXPECT_NE(shown.find("Files Matching C:\\NOTE.TXT"), std::string::npos) << shown;
  EXPECT_NE(shown.find("C:\\WORK"), std::string::npos) << shown;

  Script copy;
  copy.Key(tui::kKeyAltD).Key(tui::kKeyAltD).Keys("CD \\DEST\r");
  copy.Key(tui::kKeyF10).Key(tui::kKeyEnter).Keys("NOTE.TXT\r");
  harness::Run(harness::ProgramPath("tambrilm"), {}, copy);
  EXPECT_EQ(sb.Read("DEST/NOTE.TXT"), "found") << harness::Dump();
  EXPECT_EQ(sb.Read("WORK/NOTE.TXT"), "found");
}

}  // namespace
