/*
 * Checks the menu file's parsers on line lists built in memory. The parsing tests start from the
 * default headers or a short literal list, put four-line entries below a header, and hand the
 * result to ParseGroupNames or ParseGroupEntries. Both fill the caller's MenuGroup; the first
 * returns true for an old numbered file, the second for a group without entries. SortEntries then
 * reorders the entries in place.
 */
#include "shell/menu/menu_file/menu_group.h"

#include <gtest/gtest.h>

namespace menu {
namespace {

using Lines = std::vector<std::string>;

// A menu file of the twelve default headers with `entries` under group `g`.
Lines MenuWith(int g, const Lines& entries) {
  Lines lines = DefaultMenuLines();
  // Header g sits at index g - 1, so index g is the line right after it: g = 1 inserts between [A]
  // and [B], g = 12 appends after [L].
  lines.insert(lines.begin() + g, entries.begin(), entries.end());
  return lines;
}

Lines Entry(const std::string& title) { return {title, " C:\\", " " + title + ".EXE", " about"}; }

TEST(MenuGroup, NamesAreTheHeaderTextsCutTo17) {
  Lines lines = DefaultMenuLines();
  // The name is what follows the three-character tag, its leading blank included, so the 17
  // characters end at the k of "kind".
  lines[1] = "[B] Games of every kind and more";
  lines.erase(lines.begin() + 11);  // no [L]
  MenuGroup group;
  EXPECT_FALSE(ParseGroupNames(lines, group));
  EXPECT_EQ(group.groupNames[0], " GROUP A");
  EXPECT_EQ(group.groupNames[1], " Games of every k");
  EXPECT_EQ(group.groupNames[1].size(), 17u);
  EXPECT_EQ(group.groupNames[11], "");
}

TEST(MenuGroup, OldNumberedFileIsToldApart) {
  MenuGroup group;
  EXPECT_TRUE(ParseGroupNames({"[1] WORK", "Edit", " C:\\", " E", " d", "[2] PLAY"}, group));
  // A title that begins like an old tag inside a letter-tagged file does not.
  EXPECT_FALSE(ParseGroupNames(MenuWith(1, Entry("[1] odd title")), group));
}

TEST(MenuGroup, EntriesOfTheCurrentGroupOnlyWithDisplayTitles) {
  Lines lines = MenuWith(1, Entry("Zork"));
  // Zork fills indexes 1 to 4 and pushes [B] to 5, so Chess still lands under [A]. That moves [B]
  // to 9, which makes index 10 below the first line under it.
  lines.insert(lines.begin() + 5, {"Chess", " C:\\G", " CHESS", " "});
  Lines other = Entry("Word processor");
  lines.insert(lines.begin() + 10, other.begin(), other.end());  // under [B]
  MenuGroup group;
  EXPECT_FALSE(ParseGroupEntries(lines, 1, group));
  ASSERT_EQ(group.entryCount, 2);
  EXPECT_EQ(group.entries[0].displayTitle, " Zork             ");
  EXPECT_EQ(group.entries[0].command, " Zork.EXE");
  // Parsing keeps the file's order, so Zork comes first until this call.
  SortEntries(group);
  EXPECT_EQ(group.entries[0].title, "Chess");
  EXPECT_EQ(group.entries[0].directory, " C:\\G");
  EXPECT_EQ(group.entries[0].description, " ");
  // The same MenuGroup is filled again: the count must start afresh, not add to the two entries of
  // group 1.
  EXPECT_FALSE(ParseGroupEntries(lines, 2, group));
  EXPECT_EQ(group.entryCount, 1);
  EXPECT_EQ(group.entries[0].title, "Word processor");
}

TEST(MenuGroup, DisplayTitleIsABlankAndTheTitleOver17Blanks) {
  EXPECT_EQ(DisplayTitle("A"), " A                ");
  EXPECT_EQ(DisplayTitle("Twenty characters!!!"), " Twenty characters");
  EXPECT_EQ(DisplayTitle("Twenty characters!!!").size(), 18u);
  EXPECT_EQ(DisplayTitle(""), std::string(18, ' '));
}

TEST(MenuGroup, EmptyGroupsMissingHeadersAndStrayBlankLines) {
  MenuGroup group;
  EXPECT_TRUE(ParseGroupEntries(DefaultMenuLines(), 3, group));
  Lines noL = DefaultMenuLines();
  noL.pop_back();
  // A missing header and a lone blank line below [L] both give an empty group, not an entry with
  // an empty title.
  EXPECT_TRUE(ParseGroupEntries(noL, 12, group));
  EXPECT_TRUE(ParseGroupEntries(MenuWith(12, {""}), 12, group));
  EXPECT_EQ(group.entryCount, 0);
}

TEST(MenuGroup, OnlyThe56FirstEntriesAreShown) {
  Lines entries;
  for (int i = 0; i < 60; ++i) {
    // Numbering from 100 makes the 56th entry, index 55, T155; T156 to T159 are dropped, and the
    // call still returns false.
    Lines e = Entry("T" + std::to_string(100 + i));
    entries.insert(entries.end(), e.begin(), e.end());
  }
  MenuGroup group;
  EXPECT_FALSE(ParseGroupEntries(MenuWith(5, entries), 5, group));
  EXPECT_EQ(group.entryCount, 56);
  EXPECT_EQ(group.entries[55].title, "T155");
}

TEST(MenuGroup, SortIsByBytesAndStable) {
  MenuGroup group;
  const char* titles[] = {"beta", "Beta", "alpha", "Beta", "Alpha"};
  for (const char* t : titles) {
    // The sort has to work on displayTitle, as title is not filled here. The command holds the
    // starting index, which tells the two Beta entries apart: 1 must stay ahead of 3.
    group.entries[group.entryCount].displayTitle = DisplayTitle(t);
    group.entries[group.entryCount].command = std::to_string(group.entryCount);
    ++group.entryCount;
  }
  SortEntries(group);
  std::string order;
  for (int i = 0; i < group.entryCount; ++i) order += group.entries[i].command;
  EXPECT_EQ(order, "41320");  // Alpha Beta Beta alpha beta
}

}  // namespace
}  // namespace menu
