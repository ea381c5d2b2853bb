// The file manager's screen as Alt-D opens it: one and two panes cell for
// cell, the keys that move, sort, mark and switch, clicks, and leaving.
#include <gtest/gtest.h>

#include "host/dos/attributes.h"
#include "shell/filemgr/file_manager.h"
#include "shell/menu/menu_file/text_file.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

// Each value is a text mode attribute: the background in the high four bits, the text colour in
// the low four. kFile and kFrame are equal, so colour alone does not tell a plain file from the
// frame.
constexpr uint8_t kCurrent = 0x4B, kDirectory = 0x0E, kExe = 0x0A, kBat = 0x0B, kCom = 0x0D,
                  kFile = 0x0F, kMarked = 0x06, kFrame = 0x0F, kDesk = 0x67, kScroll = 0x0C,
                  kArrow = 0x1C, kTotals = 0x0B, kBar = 0x70, kHot = 0x74;

class PaneScreen : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    Dir("WORK/GAMES");
    File("WORK/GAME.EXE", std::string(12345, 'x'));
    File("WORK/RUN.BAT", "@echo off\r\n");
    File("WORK/TOOL.COM", "ccc");
    File("WORK/README.TXT", "read me");
    File("WORK/SECRET.DAT", "s");
    ASSERT_EQ(dos::SetAttr("C:\\WORK\\SECRET.DAT", dos::kAttrHidden | dos::kAttrArchive), 0);
    // The stamps come last, because creating an entry changes the modification time of the folder
    // that holds it.
    Stamp("WORK/GAMES", 1996, 12, 31, 0, 15);
    Stamp("", 1996, 1, 2, 12, 30);  // C:\, the ".." of C:\WORK
  }

  // The row of the screen on which `text` starts at `col`, or 0.
  static int RowOf(const std::string& text, int col) {
    // Rows 3 to 21 are the 19 lines of the list. Screen rows count from 1, so 0 is free to mean
    // not found.
    for (int row = 3; row <= 21; ++row) {
      if (harness::Text(col, row, static_cast<int>(text.size())) == text) return row;
    }
    return 0;
  }
};

TEST_F(PaneScreen, OnePaneCellForCell) {
  Open("C:\\WORK\\");
  // With an empty script the run ends at the first wait for input, leaving the screen as it was
  // opened.
  ASSERT_EQ(Run({}), kScriptEnded);
  EXPECT_EQ(harness::Text(30, 1, 11), "TAMBRIL 4.2");
  EXPECT_EQ(harness::Attr(30, 1), 0x74);
  EXPECT_EQ(harness::Text(11, 2, 12), "\xC9\xCD \x43:\\WORK \xCD");
  EXPECT_EQ(harness::Attr(13, 2), 0x0B);
  // SECRET.DAT comes before GAME.EXE because its mark 0x08 sorts below the blank that starts the
  // other names.
  const char* lines[] = {
      " ..             <DIR>    Jan 02,1996    12:30p        ",
      " GAMES          <DIR>    Dec 31,1996     0:15a        ",
      "\x08SECRET.DAT         1    Mar 05,1996     1:05p   H A  ",
      " GAME.EXE       12345    Mar 05,1996     1:05p     A  ",
      " README.TXT         7    Mar 05,1996     1:05p     A  ",
      " RUN.BAT           11    Mar 05,1996     1:05p     A  ",
      " TOOL.COM           3    Mar 05,1996     1:05p     A  ",
  };
  uint8_t colours[] = {kCurrent, kDirectory, kFile, kExe, kFile, kBat, kCom};
  // A line is 54 cells wide, columns 12 to 65. Checking both ends shows that the colour covers the
  // whole line, and the first line has the highlight's colour instead of a directory's.
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(harness::Text(12, 3 + k, 54), lines[k]) << harness::Dump();
    EXPECT_EQ(harness::Attr(12, 3 + k), colours[k]) << k;
    EXPECT_EQ(harness::Attr(65, 3 + k), colours[k]) << k;
  }
  EXPECT_EQ(harness::Char(11, 3), 186);
  EXPECT_EQ(harness::Attr(11, 3), kFrame);
  EXPECT_EQ(harness::Char(10, 12), 176);
  EXPECT_EQ(harness::Attr(10, 12), kDesk);
  EXPECT_EQ(harness::Attr(69, 12), kDesk);
  EXPECT_EQ(harness::Char(68, 5), 0x1E);
  EXPECT_EQ(harness::Attr(68, 5), kArrow);
  EXPECT_EQ(harness::Char(68, 12), 176);
  EXPECT_EQ(harness::Attr(68, 12), kScroll);
  EXPECT_EQ(harness::Char(68, 19), 0x1F);
  EXPECT_EQ(harness::Char(11, 22), 0xCC);
  EXPECT_EQ(harness::Char(68, 22), 0xB9);
  // Five files of 12,367 bytes: centred between columns 11 and 36, and 33 and 68.
  EXPECT_EQ(harness::Text(16, 23, 16), " Total Files: 5 ") << harness::Dump();
  EXPECT_EQ(harness::Attr(16, 23), kTotals);
  // 12,345 + 1 + 7 + 11 + 3 bytes. The 20 characters around the middle of 33 and 68, 50.5, start
  // at 41, just as the 16 above around 23.5 start at 16.
  EXPECT_EQ(harness::Text(41, 23, 20), " Total Size: 12,367 ");
  EXPECT_EQ(harness::Text(2, 25, 19), "F1 Help    File    ");
  EXPECT_EQ(harness::Attr(2, 25), kHot);
  EXPECT_EQ(harness::Attr(4, 25), kBar);
  EXPECT_EQ(harness::Attr(74, 25), kHot);
}

TEST_F(PaneScreen, TwoPanesWithTheLeftOneActive) {
  Dir("OTHER");
  File("OTHER/A.TXT", "a", 1996, 3, 5, 13, 5);
  Stamp("", 1996, 1, 2, 12, 30);
  Open("C:\\WORK\\", 2, "C:\\OTHER\\");
  ASSERT_EQ(Run({}), kScriptEnded);
  // The left pane is active: highlight and scroll line; dates in the short form.
  EXPECT_EQ(harness::Text(2, 3, 38), " ..             <DIR>  01/02/96 12:30p");
  EXPECT_EQ(harness::Attr(2, 3), kCurrent);
  EXPECT_EQ(harness::Char(40, 12), 176);
  // The right pane is drawn once, without highlight, its right frame plain.
  EXPECT_EQ(harness::Text(42, 3, 38), " ..             <DIR>  " + harness::Text(65, 3, 15));
  EXPECT_EQ(harness::Attr(42, 3), kDirectory);
  EXPECT_EQ(harness::Text(42, 4, 38), " A.TXT              1  03/05/96  1:05p");
  EXPECT_EQ(harness::Char(80, 12), 186);
  EXPECT_EQ(harness::Attr(80, 12), kFrame);
  EXPECT_EQ(harness::Text(4, 23, 10), " Files: 5 ") << harness::Dump();
  EXPECT_EQ(harness::Text(43, 2, 10), " C:\\OTHER ");
}

TEST_F(PaneScreen, KeysMoveThePageAndTheHighlight) {
  for (int k = 0; k < 60; ++k) File("WORK/F" + std::to_string(100 + k) + ".TXT", "f");
  Open("C:\\WORK\\");
  harness::Script s;
  s.Key(tui::kKeyPgDn);
  ASSERT_EQ(Run(s), kScriptEnded);
  // 67 entries: a page of 19, the highlight on entry 20 at the top.
  EXPECT_EQ(harness::Attr(12, 3), kCurrent);
  // "..", GAMES and SECRET.DAT are entries 1 to 3, so F100.TXT is entry 4 and F116.TXT entry 20.
  EXPECT_EQ(harness::Text(13, 3, 8), "F116.TXT") << harness::Dump();
  harness::Script s2;
  s2.Key(tui::kKeyEnd);
  // Run adds only an empty script of its own, so the test relies on the End key fed here still
  // waiting when it starts.
  harness::Feed(s2);
  ASSERT_EQ(Run({}), kScriptEnded);
  // End shows the last page with its last entry.
  EXPECT_EQ(harness::Text(13, 21, 8), "TOOL.COM");
  EXPECT_EQ(harness::Attr(12, 21), kCurrent);
}

TEST_F(PaneScreen, TabSwitchesTheViewAndKeepsTheHighlightShown) {
  // 80 files and the 7 entries of SetUp make 87, more than the 76 names of one page.
  for (int k = 0; k < 80; ++k) File("WORK/F" + std::to_string(100 + k) + ".TXT", "f");
  Open("C:\\WORK\\");
  harness::Script s;
  // Forty steps from entry 1 reach entry 41. F100.TXT is entry 4, so this is F137.TXT.
  for (int k = 0; k < 40; ++k) s.Key(tui::kKeyDown);
  s.Key(tui::kKeyTab);
  ASSERT_EQ(Run(s), kScriptEnded);
  // Four columns of names, 14 apart; entry 41 is on the first page of 76.
  int row = 0, col = 0;
  for (int r = 3; r <= 21 && !row; ++r)
    for (int c : {12, 26, 40, 54})
      if (harness::Attr(c, r) == kCurrent) row = r, col = c;
  ASSERT_NE(row, 0) << harness::Dump();
  EXPECT_EQ(harness::Text(col, row, 13), " F137.TXT    ");
  EXPECT_EQ(harness::Text(12, 3, 13), " ..          ");
  // Names run across before they run down: the second entry is to the right of the first, not
  // below it.
  EXPECT_EQ(harness::Text(26, 3, 13), " GAMES       ");
}

TEST_F(PaneScreen, AltPOpensTwoPanesWithTheRightOneActive) {
  Open("C:\\WORK\\");
  harness::Script s;
  s.Key(tui::kKeyAltP);
  ASSERT_EQ(Run(s), kScriptEnded);
  // The scroll line marks the active pane; the other pane has a plain frame in its place.
  EXPECT_EQ(harness::Char(80, 12), 176);  // the right pane's scroll line
  EXPECT_EQ(harness::Char(40, 12), 186);
  EXPECT_EQ(harness::Attr(42, 3), kCurrent);
}

TEST_F(PaneScreen, MarkingSortingAndTheFileSystemMenu) {
  Open("C:\\WORK\\");
  harness::Script s;
  // Ins on a directory leaves the highlight where it is, so two Downs reach SECRET.DAT. On a
  // hidden file it marks nothing but moves on, so the next Ins meets GAME.EXE without another
  // Down.
  s.Key(tui::kKeyIns);                                        // "..": a directory, nothing
  s.Key(tui::kKeyDown).Key(tui::kKeyDown).Key(tui::kKeyIns);  // SECRET.DAT: hidden
  s.Key(tui::kKeyIns);                                        // GAME.EXE
  // Copied before the menu keys are added, so the second run repeats the same marking from the
  // start.
  harness::Script menu = s;
  ASSERT_EQ(Run(s), kScriptEnded);
  int gameRow = RowOf("GAME.EXE", 13);
  ASSERT_EQ(gameRow, 6) << harness::Dump();
  // The mark takes the place of the blank before the name and has a colour of its own, apart from
  // that of the name.
  EXPECT_EQ(harness::Char(12, gameRow), 0x10);
  EXPECT_EQ(harness::Attr(13, gameRow), kMarked);
  EXPECT_EQ(harness::Attr(12, gameRow), 0x0F);
  EXPECT_EQ(harness::Char(12, 5), 0x08);      // the hidden file stays unmarked
  EXPECT_EQ(harness::Attr(12, 7), kCurrent);  // the highlight moved on
  EXPECT_EQ(harness::Text(15, 23, 17), " Files Marked: 1 ") << harness::Dump();

  // The same again, then Size from the menu.
  menu.Key(tui::kKeyAltF);
  for (int k = 0; k < 12; ++k) menu.Key(tui::kKeyDown);
  menu.Key(tui::kKeyEnter);
  ASSERT_EQ(Run(menu), kScriptEnded);
  // Size: the largest file first; the marks survive a sort.
  EXPECT_EQ(harness::Text(13, 5, 8), "GAME.EXE") << harness::Dump();
  EXPECT_EQ(harness::Char(12, 5), 0x10);
  EXPECT_EQ(menu::shell.sortMode, 4);
}

TEST_F(PaneScreen, ClicksMoveTheHighlightAndOpen) {
  Open("C:\\WORK\\");
  harness::Script s;
  s.Click(20, 4);  // GAMES
  // The first click only moves the highlight; a click on the entry that already has it acts like
  // Enter.
  s.Click(20, 4);  // again: open it
  ASSERT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(menu::shell.fileManagerPath, "C:\\WORK\\GAMES\\");
  EXPECT_EQ(harness::Text(13, 2, 15), " C:\\WORK\\GAMES ");
  // The script ran out without leaving the file manager, so the new folder must have been saved
  // when it was opened.
  std::vector<std::string> ini;
  ASSERT_EQ(menu::ReadTextLines("C:\\TAMBRIL\\TAMBRIL.INI", 80, ini), 0);
  EXPECT_EQ(ini[8], "C:\\WORK\\GAMES\\");
}

TEST_F(PaneScreen, EnterOnAProgramHandsItOff) {
  Open("C:\\WORK\\");
  harness::Script s;
  for (int k = 0; k < 3; ++k) s.Key(tui::kKeyDown);
  s.Key(tui::kKeyEnter);
  // The run ends by itself here: starting a program returns to the caller, with the command left
  // in the shell state.
  EXPECT_EQ(Run(s), kHandOff);
  EXPECT_EQ(menu::shell.command, "GAME.EXE");
  // The folder to run in has no backslash at its end, unlike the path of the pane.
  EXPECT_EQ(menu::shell.runDir, "C:\\WORK");
  EXPECT_EQ(menu::shell.runKind, "0");
  // Unlike after Esc, the command code still names the file manager.
  EXPECT_EQ(menu::shell.commandCode, menu::kCmdFileManager);
  EXPECT_EQ(chosen_, "C:\\WORK\\GAME.EXE");
}

TEST_F(PaneScreen, EscLeavesForTheMenu) {
  Open("C:\\WORK\\", 1);
  harness::Script s;
  s.Key(tui::kKeyEsc);
  EXPECT_EQ(Run(s), kLeftWithEsc);
  // SetUp had set this to the file manager's code, so 0 shows that Esc cleared it.
  EXPECT_EQ(menu::shell.commandCode, 0);
  EXPECT_EQ(chosen_, "");
  EXPECT_EQ(menu::shell.paneLayout, 1);
}

TEST_F(PaneScreen, AnExecutableHostFileWithoutExtensionRuns) {
  File("WORK/RUNME", "#!/bin/sh\n");
  // The host's execute bit is the only thing that sets RUNME apart from NOTES, as neither has an
  // extension.
  chmod(sb_.Host("WORK/RUNME").c_str(), 0755);
  File("WORK/NOTES", "plain");
  Open("C:\\WORK\\");
  harness::Script s;
  // NOTES is entry 5, after "..", GAMES, SECRET.DAT and GAME.EXE. Had Enter started it, the run
  // would have ended there with NOTES as the command.
  for (int k = 0; k < 4; ++k) s.Key(tui::kKeyDown);  // NOTES: not a program
  s.Key(tui::kKeyEnter);
  // README.TXT and RUN.BAT lie between, so three steps lead from entry 5 to entry 8.
  for (int k = 0; k < 3; ++k) s.Key(tui::kKeyDown);  // RUNME
  s.Key(tui::kKeyEnter);
  EXPECT_EQ(Run(s), kHandOff) << harness::Dump();
  EXPECT_EQ(menu::shell.command, "RUNME");
}

TEST_F(PaneScreen, ABigFolderKeepsItsDirectoriesAndSaysItIsCut) {
  for (int k = 0; k < 950; ++k) File("WORK/F" + std::to_string(1000 + k) + ".TXT", "f");
  // Made after the files and late in the alphabet, so a reading that merely stopped at its limit
  // could miss it.
  Dir("WORK/ZLATE");
  Open("C:\\WORK\\");
  ASSERT_EQ(Run({}), kScriptEnded);
  EXPECT_NE(harness::Dump().find("Too Many Files...Truncating"), std::string::npos);
  harness::Script s;
  // The second run reads the folder anew and shows the message again, so it has to be answered
  // before the highlight can move.
  s.Key(tui::kKeyEnter);  // the message goes
  s.Key(tui::kKeyDown).Key(tui::kKeyDown);
  harness::Feed(s);
  ASSERT_EQ(Run({}), kScriptEnded);
  // "..", GAMES, ZLATE: the directory is the third entry, on row 5, although files were cut.
  EXPECT_EQ(harness::Text(13, 5, 5), "ZLATE") << harness::Dump();
}

}  // namespace
}  // namespace filemgr
