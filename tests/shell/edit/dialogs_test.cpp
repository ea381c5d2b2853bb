// The remove, move and edit-choice dialogs on real menu files.
#include "host/dos/attributes.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/edit/edit_fixture.h"
#include "tui/tui.h"

namespace edit_test {
namespace {

using harness::Script;
using Lines = std::vector<std::string>;

// Flattens the parts in order into one list of lines. A header in braces and the four-line results
// of Entry become one section this way, the shape that MenuText takes and Section returns.
Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Group A "Tools" with Chess, Golf and Zork; group B "Games" with Putt.
std::string Sample() {
  // The entries stand in title order, so entry 2 of group 1 is Golf and entry 3 is Zork. The tests
  // pick entries by these numbers.
  return MenuText({Join({{"[A] Tools"}, Entry("Chess"), Entry("Golf"), Entry("Zork")}),
                   Join({{"[B] Games"}, Entry("Putt")})});
}

class Dialogs : public EditTest {};

TEST_F(Dialogs, RemoveAsksFirst) {
  // Both answers are tried by key and by mouse. The text YES starts at column 32 of row 13 and NO
  // at column 43, so the clicks at 33 and 44 land on the E and the O. The "xq" case shows that
  // other keys neither answer nor close the question.
  const struct {
    const char* what;
    Script script;
    bool removed;
  } cases[] = {
      {"Y", Script().Keys("Y"), true},
      {"y", Script().Keys("y"), true},
      {"N", Script().Keys("N"), false},
      {"Esc", Script().Key(tui::kKeyEsc), false},
      {"other keys wait", Script().Keys("xq").Keys("n"), false},
      {"a click on YES", Script().Click(33, 13), true},
      {"a click on NO", Script().Click(44, 13), false},
      {"a right click", Script().Click(33, 13, 2), false},
  };
  for (const auto& c : cases) {
    // Every case writes the sample again, because an earlier one may have removed Golf.
    Start(Sample(), 1, 2);
    ASSERT_TRUE(Edit(menu::kCmdRemove, c.script)) << c.what;
    Lines expected = c.removed
                         ? Join({{"[A] Tools"}, Entry("Chess"), Entry("Zork")})
                         : Join({{"[A] Tools"}, Entry("Chess"), Entry("Golf"), Entry("Zork")});
    EXPECT_EQ(Section('A'), expected) << c.what;
    // Edit stores kCmdRemove here before the call, so 0 means that the command cleared it, after a
    // refusal as well as after a removal.
    EXPECT_EQ(menu::shell.commandCode, 0) << c.what;
  }
  Start(Sample(), 1, 2);
  // An empty script runs out while the question waits. Edit then gives false and the question is
  // still on the screen for the checks below.
  EXPECT_FALSE(Edit(menu::kCmdRemove, Script()));
  EXPECT_TRUE(ScreenHas("Do you want to remove GOLF from the MENU?"));
  EXPECT_EQ(harness::Text(32, 13, 13), "YES        NO");
  // The Y and the N, the keys that answer, have foreground 11, and the E beside the Y has 15.
  EXPECT_EQ(harness::Attr(32, 13), tui::MakeAttr(11, 4));
  EXPECT_EQ(harness::Attr(43, 13), tui::MakeAttr(11, 4));
  EXPECT_EQ(harness::Attr(33, 13), tui::MakeAttr(15, 4));
}

TEST_F(Dialogs, RemovingKeepsTheSelectionAndResetsAnEmptiedGroupsName) {
  // Zork, the third of three, is removed. Selection 3 would point past the end, so it has to drop
  // to 2.
  Start(Sample(), 1, 3);
  ASSERT_TRUE(Edit(menu::kCmdRemove, Script().Keys("y")));
  EXPECT_EQ(menu::shell.entryNo, 2);  // the new last entry
  EXPECT_EQ(menu::menuGroup.entryCount, 2);

  Start(Sample(), 2, 1);
  // Putt is the only entry of group B, so this removal empties the group. The name Games must go
  // from the file and from memory alike.
  ASSERT_TRUE(Edit(menu::kCmdRemove, Script().Keys("y")));
  EXPECT_EQ(Section('B'), Lines{"[B] GROUP B"});
  // The name in memory is what follows the three characters of "[B]", so the blank after the
  // bracket belongs to it.
  EXPECT_EQ(menu::menuGroup.groupNames[1], " GROUP B");
  EXPECT_TRUE(menu::shell.groupEmpty);
}

TEST_F(Dialogs, ARemovalThatCannotBeWrittenSaysSoAndChangesNothing) {
  Start(Sample(), 1, 2);
  // The read-only attribute makes the write fail after the question has been answered with y.
  ASSERT_EQ(dos::SetAttr("C:\\TAMBRIL\\TAMBRIL.MNU", dos::kAttrReadOnly), 0);
  // The y is used up by the question and the message then waits for a key that the script does not
  // have, hence false.
  EXPECT_FALSE(Edit(menu::kCmdRemove, Script().Keys("y")));
  EXPECT_TRUE(ScreenHas("Can Not Write TAMBRIL.MNU"));
  // The file and the group in memory are checked separately, since a removal done in memory before
  // the failed write would show only in the count.
  EXPECT_EQ(sb_.Read(kMenuFile), Sample());
  EXPECT_EQ(menu::menuGroup.entryCount, 3);
}

TEST_F(Dialogs, MoveByLetterAndByClick) {
  Start(Sample(), 1, 2);
  ASSERT_TRUE(Edit(menu::kCmdMove, Script().Keys("b").Key(tui::kKeyEnter)));
  EXPECT_EQ(Section('A'), Join({{"[A] Tools"}, Entry("Chess"), Entry("Zork")}));
  // Golf arrives with all four of its lines, directly under the header of group B.
  EXPECT_EQ(Section('B'), Join({{"[B] Games"}, Entry("Golf"), Entry("Putt")}));
  EXPECT_EQ(menu::shell.commandCode, 0);

  // A click on group G in the group box (row 4, third column).
  Start(Sample(), 1, 1);
  // The click alone makes the move; unlike the letter, it needs no Enter.
  ASSERT_TRUE(Edit(menu::kCmdMove, Script().Click(45, 4)));
  EXPECT_EQ(Section('G'), Join({{"[G] GROUP G"}, Entry("Chess")}));

  // The only entry of a group: its name goes back to the default.
  Start(Sample(), 2, 1);
  ASSERT_TRUE(Edit(menu::kCmdMove, Script().Keys("a").Key(tui::kKeyEnter)));
  EXPECT_EQ(Section('B'), Lines{"[B] GROUP B"});
  // Putt would sort after Chess, Golf and Zork's predecessors, yet it is the first line under the
  // header: a moved entry goes to the top of its new section and the file is not sorted.
  EXPECT_EQ(Section('A')[1], "Putt");
}

TEST_F(Dialogs, MovesThatAreRefused) {
  // Group C gets the entries E0 to E55. These 56 are enough for the move to be refused as full.
  Lines full = {"[C] Full"};
  for (int i = 0; i < 56; ++i) full = Join({full, Entry("E" + std::to_string(i))});
  // Group B holds GOLF in capitals, while the entry being moved is Golf, so only a comparison that
  // ignores case finds the clash.
  std::string menu = MenuText({Join({{"[A] Tools"}, Entry("Chess"), Entry("Golf")}),
                               Join({{"[B] Games"}, Entry("GOLF")}), full});
  const struct {
    const char* what;
    Script script;
    const char* message;
    uint8_t attr;
  } cases[] = {
      {"a later letter", Script().Keys("m").Key(tui::kKeyEnter),
       "      Illegal Group Entered      ", 0x0F},
      {"a digit", Script().Keys("5").Key(tui::kKeyEnter), "      Illegal Group Entered      ",
       0x0F},
      {"nothing typed", Script().Key(tui::kKeyEnter), "      Illegal Group Entered      ", 0x0F},
      {"its own group", Script().Keys("a").Key(tui::kKeyEnter),
       " Can Not Copy To The Same Menu Number ", 143},
      {"a full group", Script().Keys("c").Key(tui::kKeyEnter), "     Full Menu is full     ", 0x4F},
      {"a title there without regard to case", Script().Keys("b").Key(tui::kKeyEnter),
       "Golf already exist in MENU Games", 0x4E},
  };
  for (const auto& c : cases) {
    Start(menu, 1, 2);
    // False means that the refusal is still on the screen, waiting for a key.
    EXPECT_FALSE(Edit(menu::kCmdMove, c.script)) << c.what;
    int row = 0, col = 0;
    // The messages differ in length and place, so the screen is searched from row 1 and the loop
    // stops at the first hit. find counts from 0 and screen columns from 1, hence the added 1.
    for (int r = 1; r <= 25 && row == 0; ++r) {
      size_t at = harness::Row(r).find(c.message);
      if (at != std::string::npos) row = r, col = static_cast<int>(at) + 1;
    }
    ASSERT_NE(row, 0) << c.what << "\n" << harness::Dump();
    // Six columns on is a cell inside the message, past its leading blanks: for "      Illegal" it
    // is the I. The 143 of one case is 0x8F, which is 0x0F with the top bit set.
    EXPECT_EQ(harness::Attr(col + 6, row), c.attr) << c.what;
    EXPECT_EQ(sb_.Read(kMenuFile), menu) << c.what;
  }
  // After a title that is there, the dialog comes back.
  Start(menu, 1, 2);
  // The x answers the message and Esc then leaves the dialog. True means that the command returned
  // before the script ran out.
  EXPECT_TRUE(
      Edit(menu::kCmdMove, Script().Keys("b").Key(tui::kKeyEnter).Keys("x").Key(tui::kKeyEsc)));
  EXPECT_EQ(sb_.Read(kMenuFile), menu);
}

TEST_F(Dialogs, GroupNameAndSwap) {
  Start(Sample(), 1, 1);
  EXPECT_FALSE(Edit(menu::kCmdEdit, Script()));
  EXPECT_EQ(harness::Text(29, 13, 14), "[S]wap Group A");
  // Columns 29 to 31 hold the bracketed key, as in "[S]" one row below, so 30 is the letter and 31
  // the closing bracket.
  EXPECT_EQ(harness::Attr(30, 12), tui::MakeAttr(15, 6));
  EXPECT_EQ(harness::Attr(31, 12), tui::MakeAttr(14, 6));

  Start(Sample(), 1, 1);
  ASSERT_TRUE(Edit(menu::kCmdEdit, Script().Keys("g").Keys("Work").Key(tui::kKeyEnter)));
  // The typed name replaces the old one together with its leading blank, so nothing stands between
  // the bracket and Work.
  EXPECT_EQ(MenuLines()[0], "[A]Work");
  EXPECT_EQ(menu::menuGroup.groupNames[0], "Work");
  // Unlike remove and move, an edit leaves its command code set.
  EXPECT_EQ(menu::shell.commandCode, menu::kCmdEdit);
  Start(sb_.Read(kMenuFile), 1, 1);
  std::string before = sb_.Read(kMenuFile);
  // Typing a name and leaving with Esc must not touch the file, whether the name field was opened
  // by a capital G or, in the next call, by a click on row 12.
  ASSERT_TRUE(Edit(menu::kCmdEdit, Script().Keys("G").Keys("x").Key(tui::kKeyEsc)));
  ASSERT_TRUE(Edit(menu::kCmdEdit, Script().Click(35, 12).Keys("y").Key(tui::kKeyEsc)));
  EXPECT_EQ(sb_.Read(kMenuFile), before);

  // Swap by letter, and by a click on group D (row 3, fourth column).
  for (Script pick :
       {Script().Keys("s").Keys("d").Key(tui::kKeyEnter), Script().Click(30, 13).Click(65, 3)}) {
    Start(Sample(), 1, 2);
    ASSERT_TRUE(Edit(menu::kCmdEdit, pick));
    EXPECT_EQ(Section('D'), Join({{"[D] Tools"}, Entry("Chess"), Entry("Golf"), Entry("Zork")}));
    // The name left behind is in mixed case here, while a group emptied by a removal or a move
    // gets "GROUP B" in capitals.
    EXPECT_EQ(Section('A'), Lines{"[A] Group A"});
    EXPECT_EQ(menu::shell.commandCode, menu::kCmdEdit);
    // The test started on entry 2; a swap sets the selection back to the first.
    EXPECT_EQ(menu::shell.entryNo, 1);
  }
}

TEST_F(Dialogs, ASwapWithItselfOrNoGroupOnlyBeeps) {
  for (Script pick :
       {Script().Keys("s").Keys("a").Key(tui::kKeyEnter),
        Script().Keys("s").Keys("7").Key(tui::kKeyEnter), Script().Keys("s").Key(tui::kKeyEnter)}) {
    Start(Sample(), 1, 1);
    // The count is taken first and compared with itself plus one, so beeps of earlier cases do not
    // matter.
    int before = BeepsOf(330, 100);
    // True shows that the command returns after the beep and does not wait for another choice.
    ASSERT_TRUE(Edit(menu::kCmdEdit, pick));
    EXPECT_EQ(BeepsOf(330, 100), before + 1);
    EXPECT_EQ(sb_.Read(kMenuFile), Sample());
  }
}

}  // namespace
}  // namespace edit_test
