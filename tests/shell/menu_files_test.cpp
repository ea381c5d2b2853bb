// The menu file operations on real files in a sandbox drive, through the
// system's own command interpreter.
#include <gtest/gtest.h>

#include "base/text.h"
#include "host/dos/attributes.h"
#include "shell/menu/menu_file/find_in_group.h"
#include "shell/menu/menu_file/group_swap.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/old_menu.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/dos_sandbox.h"

namespace menu {
namespace {

using sandbox::DosText;

// Relative to the sandbox's drive, and in the same directory that SetUp gives the shell as
// startDir. The two have to stay in step.
constexpr const char* kMenu = "TAMBRIL/TAMBRIL.MNU";
// The new menu is written here first and then takes the place of the old one, so a leftover means
// a replacement that did not finish.
constexpr const char* kTemp = "TAMBRIL/$$$$.$$$";

MenuEntry Stored(const std::string& title) {
  MenuEntry e;
  e.title = title;
  e.directory = " C:\\GAMES";
  e.command = " " + title + ".EXE";
  e.description = " about " + title;
  return e;
}

std::string Defaults() { return JoinTextLines(DefaultMenuLines()); }

class MenuFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell and the loaded group are globals, so what an earlier test left in them has to be
    // cleared.
    shell = ShellState{};
    shell.startDir = "C:\\TAMBRIL";
    menuGroup = MenuGroup{};
  }
  // Group `g` current and loaded from `text`.
  void Load(const std::string& text, int g) {
    sb_.Write(kMenu, text);
    shell.groupNo = static_cast<uint8_t>(g);
    // A failed load ends just this helper, not the test that called it.
    ASSERT_EQ(LoadGroup(), 0);
  }
  // gtest builds a new fixture for each test, so a file written in one is not carried to the next
  // through this object.
  sandbox::Sandbox sb_;
};

TEST_F(MenuFiles, AMissingFileIsCreatedWithTheTwelveHeaders) {
  shell.groupNo = 5;
  EXPECT_EQ(LoadGroup(), 0);
  EXPECT_EQ(sb_.Read(kMenu), Defaults());
  EXPECT_TRUE(shell.groupEmpty);
  // Creating the file also moves the shell from group 5 to the first group.
  EXPECT_EQ(shell.groupNo, 1);
  // The loaded name leaves out the "[L]" tag but keeps the blank after it.
  EXPECT_EQ(menuGroup.groupNames[11], " GROUP L");
}

TEST_F(MenuFiles, AddingToCWritesUnderItsHeaderAndShowsSorted) {
  std::string start = DosText(
      {"[A] GROUP A", "[B] GROUP B", "[C] Games", "Zork", " C:\\Z", " ZORK", " ", "[D] GROUP D"});
  Load(start, 3);
  ASSERT_EQ(RewriteMenu(kCmdAdd, "", Stored("Chess")), RewriteResult::kDone);
  // The new entry goes directly under the [C] header, ahead of Zork, and the other lines stay as
  // they were.
  EXPECT_EQ(sb_.Read(kMenu),
            DosText({"[A] GROUP A", "[B] GROUP B", "[C] Games", "Chess", " C:\\GAMES", " Chess.EXE",
                     " about Chess", "Zork", " C:\\Z", " ZORK", " ", "[D] GROUP D"}));
  EXPECT_FALSE(sb_.Exists(kTemp));
  ASSERT_EQ(LoadGroup(), 0);
  ASSERT_EQ(menuGroup.entryCount, 2);
  EXPECT_EQ(menuGroup.entries[0].title, "Chess");
  EXPECT_EQ(menuGroup.entries[1].title, "Zork");
}

TEST_F(MenuFiles, RemovingKeepsTheSelectionOnTheList) {
  struct {
    const char* what;
    int count, selected;
    // Removing the third of three moves the selection back to 2. Removing the second leaves it at
    // 2, now on the old third entry. After the only entry goes it stays at 1, not 0, and the empty
    // flag is set.
    int entryAfter, countAfter;
    bool emptyAfter;
  } cases[] = {{"last of three", 3, 3, 2, 2, false},
               {"middle of three", 3, 2, 2, 2, false},
               {"the only entry", 1, 1, 1, 0, true}};
  for (const auto& c : cases) {
    std::vector<std::string> lines = DefaultMenuLines();
    // Counts down because each entry is inserted at the same place, right after the [D] header,
    // which leaves T1 first.
    for (int k = c.count; k >= 1; --k) {
      MenuEntry e = Stored("T" + std::to_string(k));
      lines.insert(lines.begin() + 4, {e.title, e.directory, e.command, e.description});
    }
    Load(JoinTextLines(lines), 4);
    shell.entryNo = static_cast<int16_t>(c.selected);
    ASSERT_EQ(RewriteMenu(kCmdRemove, menuGroup.entries[c.selected - 1].title, MenuEntry{}),
              RewriteResult::kDone);
    // These values are checked before the reload, so RewriteMenu itself has to bring the memory up
    // to date. The load below then shows that the file agrees.
    EXPECT_EQ(shell.entryNo, c.entryAfter) << c.what;
    EXPECT_EQ(menuGroup.entryCount, c.countAfter) << c.what;
    EXPECT_EQ(shell.groupEmpty, c.emptyAfter) << c.what;
    ASSERT_EQ(LoadGroup(), 0);
    EXPECT_EQ(menuGroup.entryCount, c.countAfter) << c.what;
  }
}

TEST_F(MenuFiles, AnEighteenCharacterTitleCanBeFoundAgain) {
  std::string title = "Eighteen character";
  ASSERT_EQ(title.size(), 18u);
  Load(DosText({"[A] GROUP A", title, " C:\\", " X", " "}), 1);
  ASSERT_EQ(menuGroup.entryCount, 1);
  // The display title is a blank and the first 17 characters, so an 18-character title loses its
  // last letter. The removal below therefore has to search by the full title.
  EXPECT_EQ(menuGroup.entries[0].displayTitle, " Eighteen characte");
  ASSERT_EQ(RewriteMenu(kCmdRemove, menuGroup.entries[0].title, MenuEntry{}), RewriteResult::kDone);
  EXPECT_EQ(sb_.Read(kMenu), DosText({"[A] GROUP A"}));
}

TEST_F(MenuFiles, GroupNameAndEditInPlace) {
  Load(DosText({"[A] GROUP A", "Old", " C:\\", " OLD", " d", "[B] GROUP B"}), 1);
  // RewriteMenu takes the new group name from the loaded group and not from an argument, so it
  // must be set before the call.
  menuGroup.groupNames[0] = " Work";
  ASSERT_EQ(RewriteMenu(kCmdGroupName, "", MenuEntry{}), RewriteResult::kDone);
  ASSERT_EQ(RewriteMenu(kCmdEdit, "Old", Stored("New")), RewriteResult::kDone);
  EXPECT_EQ(sb_.Read(kMenu),
            DosText({"[A] Work", "New", " C:\\GAMES", " New.EXE", " about New", "[B] GROUP B"}));
}

TEST_F(MenuFiles, SwapGroupsOnTheFile) {
  std::vector<std::string> lines = DefaultMenuLines();
  lines[1] = "[B] Games";
  lines[3] = "[D] Tools";
  // Listed backwards because each one goes in right under the [B] header, so the file reads Chess,
  // Golf, Zork.
  for (const char* t : {"Zork", "Golf", "Chess"}) {
    MenuEntry e = Stored(t);
    lines.insert(lines.begin() + 2, {e.title, e.directory, e.command, e.description});
  }
  Load(JoinTextLines(lines), 2);
  shell.entryNo = 3;
  ASSERT_EQ(SwapGroups("[B]", "[D]"), 0);
  EXPECT_EQ(shell.commandCode, kCmdSwapped);
  // The selection goes back to the first entry, since entry 3 of the old list need not exist in
  // the group that took its place.
  EXPECT_EQ(shell.entryNo, 1);
  // The swap's three part files and the replacement's own temporary file must all be gone
  // afterwards.
  for (const char* temp : {"TAMBRIL1.$$$", "TAMBRIL2.$$$", "TAMBRIL3.$$$", "$$$$.$$$"}) {
    EXPECT_FALSE(sb_.Exists(std::string("TAMBRIL/") + temp)) << temp;
  }
  std::vector<std::string> after = base::SplitDosLines(sb_.Read(kMenu), 255);
  // Twelve headers and three entries of four lines each.
  ASSERT_EQ(after.size(), 12u + 12u);
  // D had no entries, so its name Tools is dropped and B gets a plain one.
  EXPECT_EQ(after[1], "[B] Group B");
  EXPECT_EQ(after[3], "[D] Games");
  EXPECT_EQ(after[4], "Chess");
  // The [D] header is at 3 and its twelve entry lines are at 4 to 15, so E follows at 16.
  EXPECT_EQ(after[16], "[E] GROUP E");
  shell.groupNo = 4;
  ASSERT_EQ(LoadGroup(), 0);
  EXPECT_EQ(menuGroup.entryCount, 3);
  EXPECT_EQ(menuGroup.groupNames[3], " Games");
}

TEST_F(MenuFiles, AnOldFileIsConvertedOnItsFirstReading) {
  sb_.Write(kMenu, DosText({"[1] WORK", "Edit", " C:\\", " EDIT", " ", "[2] PLAY", "[3] T", "[4] U",
                            "[5] V", "[6] W", "[7] X", "[8] MISC"}));
  shell.groupNo = 4;
  shell.entryNo = 3;
  // The first load converts the file, sets the command code to kCmdUtility and resets both
  // selections to 1, which is why they start at 4 and 3 here.
  ASSERT_EQ(LoadGroup(), 0);
  EXPECT_EQ(shell.commandCode, kCmdUtility);
  EXPECT_EQ(shell.groupNo, 1);
  EXPECT_EQ(shell.entryNo, 1);
  // The names and entries are checked after this second load, which reads the file in its new
  // form.
  ASSERT_EQ(LoadGroup(), 0);
  EXPECT_EQ(menuGroup.groupNames[0], " WORK");
  EXPECT_EQ(menuGroup.groupNames[7], " MISC");
  EXPECT_EQ(menuGroup.groupNames[8], " GROUP 9");
  EXPECT_EQ(menuGroup.groupNames[11], " GROUP 12");
  EXPECT_EQ(menuGroup.entryCount, 1);
  EXPECT_FALSE(sb_.Exists(kTemp));
}

TEST_F(MenuFiles, FindInGroupReadsTheFile) {
  // No group is loaded here, so the answers have to come from the file itself.
  sb_.Write(kMenu, DosText({"[A] GROUP A", "Chess", " C:\\", " C", " ", "[B] GROUP B"}));
  EXPECT_EQ(FindInGroup("[A]", "Chess"), GroupSearch::kExists);
  EXPECT_EQ(FindInGroup("[A]", "CHESS"), GroupSearch::kExists);
  EXPECT_EQ(FindInGroup("[B]", "Chess"), GroupSearch::kAbsent);
}

// A change that cannot be made says so and leaves the old file whole.
TEST_F(MenuFiles, ARewriteThatCannotBeDoneIsReportedAndChangesNothing) {
  std::string start = DosText({"[A] GROUP A", "Chess", " C:\\", " C", " ", "[B] GROUP B"});
  Load(start, 1);
  // These three commands need an entry that is already there. Adding does not, so it is left out.
  for (int cmd : {kCmdEdit, kCmdRemove, kCmdMove}) {
    EXPECT_EQ(RewriteMenu(cmd, "Nobody", Stored("New")), RewriteResult::kEntryMissing) << cmd;
    EXPECT_EQ(sb_.Read(kMenu), start) << cmd;
    EXPECT_EQ(menuGroup.entryCount, 1) << cmd;
  }
  // An entry of another group is not this group's.
  EXPECT_EQ(RewriteMenuChanges({MenuChange{kCmdRemove, 2, "", "Chess", {}}}),
            RewriteResult::kEntryMissing);
  // A read-only menu file refuses the command interpreter's delete.
  ASSERT_EQ(dos::SetAttr("C:\\TAMBRIL\\TAMBRIL.MNU", dos::kAttrReadOnly), 0);
  EXPECT_EQ(RewriteMenu(kCmdAdd, "", Stored("Golf")), RewriteResult::kNotWritten);
  // Chess does exist, so this call gets past the search and fails at the write, which gives a
  // different result from a missing entry.
  EXPECT_EQ(RewriteMenu(kCmdRemove, "Chess", MenuEntry{}), RewriteResult::kNotWritten);
  // The loaded list must still match the file, so a failed removal may not take the entry out of
  // memory.
  EXPECT_EQ(menuGroup.entryCount, 1);
  EXPECT_EQ(sb_.Read(kMenu), start);
}

// All changes of one command go into one replacement.
TEST_F(MenuFiles, SeveralChangesInOneReplacement) {
  Load(DosText({"[A] Tools", "Chess", " C:\\", " C", " ", "[B] GROUP B"}), 1);
  // A copy made before the change, because the same command both adds this entry to B and removes
  // it from A.
  MenuEntry chess = menuGroup.entries[0];
  // Each change names its own group, so B can be changed while A is the current one. The new
  // header is given as a whole line with its tag.
  EXPECT_EQ(RewriteMenuChanges({MenuChange{kCmdAdd, 2, "", "", chess},
                                MenuChange{kCmdGroupName, 1, "[A] GROUP A", "", {}},
                                MenuChange{kCmdRemove, 1, "", "Chess", {}}}),
            RewriteResult::kDone);
  EXPECT_EQ(sb_.Read(kMenu), DosText({"[A] GROUP A", "[B] GROUP B", "Chess", " C:\\", " C", " "}));
  // When a later change fails, the earlier ones are not written either.
  std::string before = sb_.Read(kMenu);
  // The add would succeed by itself. The missing title in the second change has to stop it from
  // reaching the file as well.
  EXPECT_EQ(RewriteMenuChanges({MenuChange{kCmdAdd, 1, "", "", chess},
                                MenuChange{kCmdRemove, 1, "", "Nobody", {}}}),
            RewriteResult::kEntryMissing);
  EXPECT_EQ(sb_.Read(kMenu), before);
}

TEST_F(MenuFiles, AReplacementCutShortIsBroughtBack) {
  std::string menu = DosText({"[A] Kept", "Chess", " C:\\", " C", " ", "[B] GROUP B"});
  struct {
    const char* what;
    bool menuThere;
    // The temporary file is used when the menu is missing and this text is a whole menu. A cut or
    // empty one gives the twelve default headers instead, and with a menu in place its content is
    // ignored.
    std::string temp;
    std::string expected;
  } cases[] = {
      {"deleted but not renamed", false, menu, menu},
      {"temp file cut short", false, menu.substr(0, menu.size() - 4), Defaults()},
      {"a probe file of the drive root", false, "", Defaults()},
      {"the menu is there", true, DosText({"[A] Other"}), menu},
  };
  for (const auto& c : cases) {
    if (c.menuThere) {
      sb_.Write(kMenu, menu);
    } else {
      // The case before has left a menu behind, so it must be deleted for the load to turn to the
      // temporary file.
      std::remove(sb_.Host(kMenu).c_str());
    }
    // Written anew for each case, since an earlier load may have used it up.
    sb_.Write(kTemp, c.temp);
    shell.groupNo = 1;
    ASSERT_EQ(LoadGroup(), 0) << c.what;
    EXPECT_EQ(sb_.Read(kMenu), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace menu
