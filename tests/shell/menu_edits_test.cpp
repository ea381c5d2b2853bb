// The line-level changes behind RewriteMenu, SwapGroups, ConvertOldMenu and
// FindInGroup.
#include <gtest/gtest.h>

#include "shell/menu/menu_file/find_in_group.h"
#include "shell/menu/menu_file/group_swap.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/menu_rewrite.h"
#include "shell/menu/menu_file/old_menu.h"
#include "shell/menu/menu_file/text_file.h"

namespace menu {
namespace {

using Lines = std::vector<std::string>;

// The title starts in the first column and the three other fields start with a blank, which is how
// titles and fields differ in the menu file.
MenuEntry Stored(const std::string& title) {
  MenuEntry e;
  e.title = title;
  e.directory = " C:\\" + title;
  e.command = " " + title;
  e.description = " d " + title;
  return e;
}

// The four lines of an entry in the order the file holds them.
Lines LinesOf(const MenuEntry& e) { return {e.title, e.directory, e.command, e.description}; }

// Headers A to L; group C holds Alpha and Beta.
Lines Sample() {
  Lines lines = DefaultMenuLines();
  Lines c = LinesOf(Stored("Alpha"));
  Lines beta = LinesOf(Stored("Beta"));
  c.insert(c.end(), beta.begin(), beta.end());
  lines.insert(lines.begin() + 3, c.begin(), c.end());
  return lines;
}

// One table drives every command over the same base menu. Each row gives just group C's new
// section, and the rest of the menu has to come out unchanged.
TEST(RewriteLines, EachCommandChangesOnlyTheCurrentGroup) {
  Lines base = Sample();
  struct {
    const char* what;
    int cmd, group;
    const char* oldTitle;
    bool found;
    Lines expectC;  // group C's section after the change
  } cases[] = {
      {"add under the header",
       158,
       3,
       "",
       false,
       {"[C] GROUP C", "New", " C:\\New", " New", " d New", "Alpha", " C:\\Alpha", " Alpha",
        " d Alpha", "Beta", " C:\\Beta", " Beta", " d Beta"}},
      {"edit in place",
       146,
       3,
       "Beta",
       true,
       {"[C] GROUP C", "Alpha", " C:\\Alpha", " Alpha", " d Alpha", "New", " C:\\New", " New",
        " d New"}},
      {"remove", 147, 3, "Alpha", true, {"[C] GROUP C", "Beta", " C:\\Beta", " Beta", " d Beta"}},
      {"move out",
       178,
       3,
       "Beta",
       true,
       {"[C] GROUP C", "Alpha", " C:\\Alpha", " Alpha", " d Alpha"}},
      {"title of another group is not touched",
       147,
       3,
       "[D] GROUP D",
       false,
       {"[C] GROUP C", "Alpha", " C:\\Alpha", " Alpha", " d Alpha", "Beta", " C:\\Beta", " Beta",
        " d Beta"}},
      {"search stops at the next header", 147, 2, "Alpha", false, {}},
      {"group name",
       71,
       3,
       "",
       false,
       {"[C]Tools", "Alpha", " C:\\Alpha", " Alpha", " d Alpha", "Beta", " C:\\Beta", " Beta",
        " d Beta"}},
  };
  for (const auto& c : cases) {
    // Starts as true so that a false result must have been set by the call. It reports whether the
    // old title was matched, so adding and renaming the group give false although they change
    // lines.
    bool found = true;
    // Each case gets the same header line and new entry, so a command that used an argument not
    // meant for it would show up in the result.
    Lines out = RewriteLines(base, c.cmd, c.group, "[C]Tools", c.oldTitle, Stored("New"), found);
    EXPECT_EQ(found, c.found) << c.what;
    // An empty section means the whole menu must be unchanged: Alpha is in group C, and a search
    // in group B must not run on into it.
    if (c.expectC.empty()) {
      EXPECT_EQ(out, base) << c.what;
      continue;
    }
    Lines expected = base;
    // Cuts out the nine lines of group C, indices 2 to 10, to put the expected section in their
    // place.
    expected.erase(expected.begin() + 2, expected.begin() + 11);
    expected.insert(expected.begin() + 2, c.expectC.begin(), c.expectC.end());
    EXPECT_EQ(out, expected) << c.what;
  }
}

TEST(SwapGroups, BWithThreeEntriesAndAnEmptyD) {
  Lines lines = DefaultMenuLines();
  lines[1] = "[B] Games";
  lines[3] = "[D] Tools";
  Lines games;
  for (const char* t : {"Chess", "Golf", "Zork"}) {
    Lines e = LinesOf(Stored(t));
    games.insert(games.end(), e.begin(), e.end());
  }
  lines.insert(lines.begin() + 2, games.begin(), games.end());
  SwapParts parts = SplitForSwap(lines, "[B]", "[D]");
  // D has no entries, so its name Tools does not move with it: the section that goes to B gets a
  // plain name made from its new letter.
  EXPECT_EQ(parts.second, Lines{"[B] Group B"});
  // B has entries, so its name goes along and just the tag changes to the new letter.
  EXPECT_EQ(parts.first.front(), "[D] Games");
  // The second section is passed before the first because it now belongs in the first one's place.
  Lines merged = MergeSwapped(parts.rest, parts.second, parts.first, "[B]", "[D]");
  Lines expected = {"[A] GROUP A", "[B] Group B", "[C] GROUP C", "[D] Games"};
  expected.insert(expected.end(), games.begin(), games.end());
  for (int g = 5; g <= 12; ++g) expected.push_back(DefaultMenuLines()[g - 1]);
  EXPECT_EQ(merged, expected);
}

TEST(SwapGroups, LastTwoSectionsAndTheFirstOne) {
  // Neighbours at both ends of the file and the two outermost groups, where a section ends at the
  // end of the file or directly at the other group's header.
  struct {
    const char *first, *second;
  } cases[] = {{"[K]", "[L]"}, {"[A]", "[L]"}, {"[A]", "[B]"}};
  for (auto c : cases) {
    Lines lines = DefaultMenuLines();
    // The tag's letter gives the header's index in the default lines: "[K]" is 10 and "[L]" is 11.
    int a = c.first[1] - 'A', b = c.second[1] - 'A';
    lines[a] = std::string(c.first) + " First";
    lines[b] = std::string(c.second) + " Second";
    Lines one = LinesOf(Stored("One")), two = LinesOf(Stored("Two"));
    // The later group is filled first. Inserting at the earlier one would shift the index of the
    // later header by four lines.
    lines.insert(lines.begin() + b + 1, two.begin(), two.end());
    lines.insert(lines.begin() + a + 1, one.begin(), one.end());
    SwapParts parts = SplitForSwap(lines, c.first, c.second);
    Lines merged = MergeSwapped(parts.rest, parts.second, parts.first, c.first, c.second);
    Lines expected = DefaultMenuLines();
    // Both groups hold an entry here, so both names travel, unlike the empty group in the test
    // above.
    expected[a] = std::string(c.first) + " Second";
    expected[b] = std::string(c.second) + " First";
    expected.insert(expected.begin() + b + 1, one.begin(), one.end());
    expected.insert(expected.begin() + a + 1, two.begin(), two.end());
    EXPECT_EQ(merged, expected) << c.first << c.second;
  }
}

TEST(ConvertOldMenu, EightFourAndOtherCounts) {
  Lines eight;
  for (int g = 1; g <= 8; ++g) eight.push_back("[" + std::to_string(g) + "] G" + std::to_string(g));
  // The last field looks like a tag but starts with a blank, so it must pass through as it is.
  eight.insert(eight.begin() + 1, {"Edit", " C:\\", " E", " [2] is no tag here"});
  Lines out = ConvertOldLines(eight);
  ASSERT_EQ(out.size(), 16u);
  EXPECT_EQ(out[0], "[A] G1");
  EXPECT_EQ(out[4], " [2] is no tag here");
  EXPECT_EQ(out[11], "[H] G8");
  // After eight old groups the added names carry numbers, 9 to 12. After four, as below, they
  // carry letters.
  EXPECT_EQ(out[12], "[I] GROUP 9");
  EXPECT_EQ(out[15], "[L] GROUP 12");

  Lines four = {"[1] WORK", "[2] PLAY", "[3] TOOLS", "[4] MISC"};
  out = ConvertOldLines(four);
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[3], "[D] MISC");
  EXPECT_EQ(out[4], "[E] GROUP E");
  EXPECT_EQ(out[11], "[L] GROUP L");

  // With any count but four or eight, as with three here, the tags change and no groups are added.
  Lines three = {"[1] A", "[2] B", "[3] C"};
  EXPECT_EQ(ConvertOldLines(three), (Lines{"[A] A", "[B] B", "[C] C"}));
}

TEST(FindInGroup, ExistsFullAndAbsent) {
  Lines lines = Sample();
  EXPECT_EQ(SearchGroupLines(lines, "[C]", "Beta"), GroupSearch::kExists);
  // Titles are one without regard to case; only title lines are titles.
  EXPECT_EQ(SearchGroupLines(lines, "[C]", "bETA"), GroupSearch::kExists);
  Lines fields = {"[A] GROUP A", "Alpha", " Beta", " BETA", " beta", "[B] GROUP B"};
  EXPECT_EQ(SearchGroupLines(fields, "[A]", "Beta"), GroupSearch::kAbsent);
  EXPECT_EQ(SearchGroupLines(lines, "[D]", "Beta"), GroupSearch::kAbsent);
  Lines full = DefaultMenuLines();
  Lines many;
  // A group is full at 56 entries, which is 224 lines under its header.
  for (int i = 0; i < 56; ++i) {
    Lines e = LinesOf(Stored("E" + std::to_string(i)));
    many.insert(many.end(), e.begin(), e.end());
  }
  full.insert(full.begin() + 1, many.begin(), many.end());
  EXPECT_EQ(SearchGroupLines(full, "[A]", "New"), GroupSearch::kFull);
  // A title that is already there is reported as existing even when the group is full, so the full
  // answer must not come first.
  EXPECT_EQ(SearchGroupLines(full, "[A]", "E7"), GroupSearch::kExists);
  // Drops the last whole entry. At 55 there is room for one more.
  many.resize(4 * 55);
  Lines room = DefaultMenuLines();
  room.insert(room.begin() + 1, many.begin(), many.end());
  EXPECT_EQ(SearchGroupLines(room, "[A]", "New"), GroupSearch::kAbsent);
}

TEST(WholeMenuFile, OnlyACompleteMenuCounts) {
  Lines sample = Sample();
  std::string whole = JoinTextLines(sample);
  struct {
    const char* what;
    std::string text;
    // Whole means that the first line is a header, the letters rise, each entry has its four lines
    // and the last line is finished. Twelve groups are not required: A and B alone pass. The
    // six-line cut ends after Alpha's command, one line short of an entry.
    bool whole;
  } cases[] = {
      {"complete", whole, true},
      {"defaults", JoinTextLines(DefaultMenuLines()), true},
      {"bare line ends", "[A] X\n[B] Y\n", true},
      {"cut inside a line", whole.substr(0, whole.size() - 5), false},
      {"cut inside an entry", JoinTextLines(Lines(sample.begin(), sample.begin() + 6)), false},
      {"empty", "", false},
      {"probe file", "x", false},
      {"no header first", "Title\r\n[A] X\r\n", false},
      {"letters out of order", "[B] X\r\n[A] Y\r\n", false},
      {"trailing blank line", whole + "\r\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWholeMenuFile(c.text), c.whole) << c.what;
}

}  // namespace
}  // namespace menu
