// The add, edit and view dialogs and the entry form they share.
#include "shell/edit/entry_form.h"

#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/edit/edit_fixture.h"
#include "tui/tui.h"

namespace edit_test {
namespace {

using harness::Script;
using Lines = std::vector<std::string>;

// Typing into the four fields from the title on, then F2.
Script Form(const std::string& title, const std::string& dir, const std::string& command,
            const std::string& description) {
  Script s;
  s.Keys(title).Key(tui::kKeyEnter).Keys(dir).Key(tui::kKeyEnter).Keys(command);
  s.Key(tui::kKeyEnter).Keys(description).Key(tui::kKeyF2);
  return s;
}

class EntryFormTest : public EditTest {};

TEST_F(EntryFormTest, AddInAFreshHomeWritesTheStoredFormsUnderTheHeader) {
  Start("", 1);
  menu::shell.groupNo = 3;
  ASSERT_EQ(menu::LoadGroup(), 0);
  ASSERT_TRUE(Edit(menu::kCmdAdd, Form("  my batch ", "C:\\GAMES\\", "golf.exe -x", "")));
  EXPECT_EQ(Section('C'), (Lines{"[C] GROUP C", "My batch", " C:\\GAMES", " golf.exe -x", " "}));
  EXPECT_FALSE(menu::shell.groupEmpty);
  // A second one goes under the header too; the group shows sorted.
  ASSERT_TRUE(Edit(menu::kCmdAdd, Form("Chess", "C:\\", "CHESS", "a game")));
  EXPECT_EQ(Section('C')[1], "Chess");
  EXPECT_EQ(Section('C')[3], " CHESS");
  EXPECT_EQ(Section('C')[2], " C:\\");  // a drive root keeps its backslash
  ASSERT_EQ(menu::LoadGroup(), 0);
  ASSERT_EQ(menu::menuGroup.entryCount, 2);
  EXPECT_EQ(menu::menuGroup.entries[0].title, "Chess");
  EXPECT_EQ(menu::menuGroup.entries[1].title, "My batch");
}

TEST_F(EntryFormTest, TheFormsLook) {
  Start(MenuText({{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " the editor"}}), 1);
  EXPECT_FALSE(Edit(menu::kCmdAdd, Script().Keys("Ab")));
  EXPECT_EQ(harness::Text(38, 9, 5), " ADD ");
  EXPECT_EQ(harness::Attr(38, 9), tui::MakeAttr(1, 7));
  EXPECT_EQ(harness::Text(11, 14, 10), "Command  :");
  EXPECT_EQ(harness::Text(11, 16, 10), "Discript :");
  EXPECT_EQ(harness::Text(35, 17, 11), " F2 = Save ");
  EXPECT_EQ(harness::Text(22, 10, 2), "Ab");
  EXPECT_EQ(harness::Attr(22, 10), tui::MakeAttr(11, 6));
  EXPECT_EQ(harness::Attr(39, 10), tui::MakeAttr(11, 6));  // 18 wide
  EXPECT_EQ(harness::Attr(22, 12), tui::MakeAttr(15, 7));

  Start(MenuText({{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " the editor"}}), 1);
  EXPECT_FALSE(Edit(menu::kCmdView, Script()));
  EXPECT_EQ(harness::Text(37, 9, 6), " VIEW ");
  EXPECT_EQ(harness::Text(22, 10, 4), "Edit");
  EXPECT_EQ(harness::Text(22, 12, 6), "C:\\DOS");
  EXPECT_EQ(harness::Text(22, 16, 10), "the editor");
  EXPECT_FALSE(ScreenHas("F2 = Save"));
  Start(MenuText({{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " the editor"}}), 1);
  EXPECT_TRUE(Edit(menu::kCmdView, Script().Keys("x")));
  EXPECT_EQ(harness::Text(11, 10, 5), std::string(5, '\xB0'));  // closed: the desktop again
}

TEST_F(EntryFormTest, TitlesAreOneWithoutRegardToCase) {
  std::string menu = MenuText({{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " "}});
  Start(menu, 1);
  // The form comes back with the typed values after the message.
  EXPECT_FALSE(Edit(menu::kCmdAdd, Form("EDIT", "C:\\", "X", "")));
  EXPECT_TRUE(ScreenHas("EDIT already exist"));
  EXPECT_EQ(harness::Attr(31, 20), tui::MakeAttr(14, 4));
  EXPECT_EQ(BeepsOf(2000, 50), 1);
  Start(menu, 1);
  EXPECT_FALSE(Edit(menu::kCmdAdd, Form("EDIT", "C:\\", "X", "").Keys("q")));
  EXPECT_EQ(harness::Text(38, 9, 5), " ADD ");
  EXPECT_EQ(harness::Text(22, 10, 4), "EDIT");
  EXPECT_EQ(harness::Text(22, 14, 1), "X");
  EXPECT_TRUE(Edit(menu::kCmdAdd, Form("edit", "C:\\", "X", "").Keys("q").Key(tui::kKeyEsc)));
  EXPECT_EQ(sb_.Read(kMenuFile), menu);
}

TEST_F(EntryFormTest, IncompleteFormsBeepAndStay) {
  std::string menu = MenuText({{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " "}});
  const struct {
    const char* what;
    Script script;
  } cases[] = {
      {"an empty command", Form("Golf", "C:\\", "", "")},
      {"an empty title", Form("", "C:\\", "GOLF", "")},
      {"a blank directory", Form("Golf", "   ", "GOLF", "")},
      // It would end the group when the file is read again.
      {"a title beginning with [", Form("[B] Golf", "C:\\", "GOLF", "")},
  };
  for (const auto& c : cases) {
    Start(menu, 1);
    int before = BeepsOf(3000, 75);
    EXPECT_FALSE(Edit(menu::kCmdAdd, c.script)) << c.what;
    EXPECT_EQ(BeepsOf(3000, 75), before + 1) << c.what;
    EXPECT_EQ(harness::Text(38, 9, 5), " ADD ") << c.what;  // still in the form
    EXPECT_EQ(sb_.Read(kMenuFile), menu) << c.what;
  }
}

// The stored title may be 18 characters; the menu shows 17. Another title
// with the same first 17 is another entry, and the long one is edited and
// found again by its whole title.
TEST_F(EntryFormTest, EighteenCharacterTitles) {
  Start(MenuText({{"[A] Tools"}}), 1);
  ASSERT_TRUE(Edit(menu::kCmdAdd, Form("Abcdefghijklmnopqr", "C:\\", "A", "")));
  EXPECT_FALSE(Edit(menu::kCmdAdd, Form("ABCDEFGHIJKLMNOPQR", "C:\\", "B", "")));
  EXPECT_TRUE(ScreenHas("ABCDEFGHIJKLMNOPQR already exist"));
  Start(sb_.Read(kMenuFile), 1);
  ASSERT_TRUE(Edit(menu::kCmdAdd, Form("Abcdefghijklmnopqs", "C:\\", "B", "")));
  // Both show as "Abcdefghijklmnopq"; they keep the file's order, newest first.
  Start(sb_.Read(kMenuFile), 1, 2);
  ASSERT_EQ(menu::menuGroup.entries[1].title, "Abcdefghijklmnopqr");
  // Edit the older one: M, then the command field.
  ASSERT_TRUE(
      Edit(menu::kCmdEdit,
           Script().Keys("m").Key(tui::kKeyDown).Key(tui::kKeyDown).Keys("NEW").Key(tui::kKeyF2)));
  EXPECT_EQ(Section('A'), (Lines{"[A] Tools", "Abcdefghijklmnopqs", " C:\\", " B", " ",
                                 "Abcdefghijklmnopqr", " C:\\", " NEW", " "}));
}

// A duplicate title in the edit form, twice: the form comes back each time,
// and the edit is saved once the title is free.
TEST_F(EntryFormTest, EditingStaysInTheFormUntilSavedOrEsc) {
  Start(MenuText({{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " ", "Golf", " C:\\G", " GOLF", " "}}),
        1, 2);
  ASSERT_EQ(menu::menuGroup.entries[1].title, "Golf");
  Script s;
  s.Keys("m").Keys("edit").Key(tui::kKeyF2).Keys("q");               // taken
  s.Keys("EDIT").Key(tui::kKeyF2).Keys("q");                         // taken again
  s.Keys("Putt").Key(tui::kKeyDown).Keys("C:\\P").Key(tui::kKeyF2);  // saved
  ASSERT_TRUE(Edit(menu::kCmdEdit, s));
  EXPECT_EQ(Section('A'),
            (Lines{"[A] Tools", "Edit", " C:\\DOS", " EDIT", " ", "Putt", " C:\\P", " GOLF", " "}));
  EXPECT_EQ(menu::shell.commandCode, menu::kCmdEdit);
  // Its own title is no duplicate: saving it unchanged works.
  Start(sb_.Read(kMenuFile), 1, 1);
  ASSERT_TRUE(Edit(menu::kCmdEdit, Script().Keys("m").Key(tui::kKeyF2)));
  EXPECT_EQ(Section('A')[1], "Edit");
  EXPECT_EQ(BeepsOf(3000, 75), 0);
}

// The archive name goes into "del", "pkunzip" and "pkzip -m" command lines.
TEST_F(EntryFormTest, OnlyPlainArchiveNamesAreTaken) {
  std::string menu = MenuText({{"[A] Tools"}});
  for (const char* command : {"RUNZIP * X.EXE", "runzip A>B X.EXE", "RUNARJ A|B X", "RUNZIP NUL X",
                              "RUNZIP TOOLONGNAME X", "RUNZIP A.B X", "RUNZIP"}) {
    Start(menu, 1);
    EXPECT_FALSE(Edit(menu::kCmdAdd, Form("Golf", "C:\\G", command, ""))) << command;
    EXPECT_TRUE(ScreenHas("Is Not A DOS File Name")) << command << harness::Dump();
    EXPECT_EQ(sb_.Read(kMenuFile), menu) << command;
  }
  Start(menu, 1);
  ASSERT_TRUE(Edit(menu::kCmdAdd, Form("Golf", "C:\\G", "RUNZIP GOLF~1 GOLF.EXE", "")));
  EXPECT_EQ(Section('A')[3], " RUNZIP GOLF~1 GOLF.EXE");
}

TEST_F(EntryFormTest, ClicksChooseFieldsAndSave) {
  Start(MenuText({{"[A] Tools"}}), 1);
  Script s;
  s.Keys("Golf").Click(30, 14).Keys("GOLF").Click(30, 12).Keys("C:\\G").Click(40, 17);
  ASSERT_TRUE(Edit(menu::kCmdAdd, s));
  EXPECT_EQ(Section('A'), (Lines{"[A] Tools", "Golf", " C:\\G", " GOLF", " "}));
  // A right click leaves the form.
  Start(sb_.Read(kMenuFile), 1);
  std::string before = sb_.Read(kMenuFile);
  ASSERT_TRUE(Edit(menu::kCmdAdd, Script().Keys("Chess").Click(5, 5, 2)));
  EXPECT_EQ(sb_.Read(kMenuFile), before);
}

}  // namespace
}  // namespace edit_test
