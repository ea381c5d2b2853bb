// The directory list: entries as a reading adds them, their lines in both
// views and pane modes, the sort orders and the path header.
#include <gtest/gtest.h>

#include "host/dos/attributes.h"
#include "host/dos/packed_time.h"
#include "shell/filemgr/pane/dir_list.h"
#include "shell/filemgr/pane/dir_sort.h"
#include "shell/filemgr/pane/entry_format.h"

namespace filemgr {
namespace {

uint32_t Packed(int year, int month, int day, int hour, int minute) {
  return dos::PackTime({year, month, day, hour, minute, 0});
}

// The items give size before time, but AddEntry takes time before size. Both are integers, so
// swapping them would still compile.
DirList ListOf(std::initializer_list<std::tuple<const char*, uint8_t, int32_t, uint32_t>> items) {
  DirList list;
  for (auto [name, attr, size, time] : items) AddEntry(list, name, name, attr, time, size, false);
  return list;
}

// The name field keeps its leading mark, a blank or 0x08, so the expected names have to carry it
// too.
std::vector<std::string> Names(const DirList& list) {
  std::vector<std::string> out;
  for (const DirEntry& e : list.entries)
    out.push_back(e.nameField + (e.extension.empty() ? "" : "." + e.extension));
  return out;
}

TEST(DirList, EntriesAreSplitMarkedAndCounted) {
  DirList list = ListOf({{"..", dos::kAttrDirectory, 0, 0},
                         {"GAMES", dos::kAttrDirectory | dos::kAttrReadOnly, 0, 0},
                         {"README.TXT", dos::kAttrArchive, 100, 0},
                         {"SECRET.DAT", dos::kAttrHidden, 20, 0},
                         {"NOEXT", dos::kAttrArchive, 3, 0}});
  // ".." counts as a directory, and GAMES does so although another attribute bit is set beside the
  // directory bit.
  EXPECT_EQ(list.directoryCount, 2);
  // 100 + 20 + 3: the hidden file is counted in.
  EXPECT_EQ(list.totalSize, 123);
  // The dots of ".." do not split it into a name and an extension.
  EXPECT_EQ(NthEntry(list, 1).nameField, " ..");
  EXPECT_EQ(NthEntry(list, 1).extension, "");
  EXPECT_EQ(NthEntry(list, 3).nameField, " README");
  EXPECT_EQ(NthEntry(list, 3).extension, "TXT");
  EXPECT_EQ(NthEntry(list, 4).nameField, "\x08SECRET");
  EXPECT_EQ(EntryFileName(list, 4), "SECRET.DAT");
  EXPECT_EQ(EntryFileName(list, 5), "NOEXT");
  // 0x27 is archive 0x20, system 0x04, hidden 0x02 and read-only 0x01. In 0x21 the missing letters
  // become blanks, so the column stays four wide.
  EXPECT_EQ(AttrLetters(0x27), "SHRA");
  EXPECT_EQ(AttrLetters(0x21), "  RA");
}

TEST(DirList, LinesInBothViewsAndPaneModes) {
  PaneState single, dual;
  dual.dualPane = true;
  DirList list = ListOf({{"GAME.EXE", dos::kAttrArchive, 12345, Packed(1996, 3, 5, 13, 5)},
                         {"GAMES", dos::kAttrDirectory, 0, Packed(1996, 12, 31, 0, 15)}});
  EXPECT_EQ(FormatEntryLine(NthEntry(list, 1), single),
            " GAME.EXE       12345    Mar 05,1996     1:05p     A  ");
  // With two panes the attribute column goes and the date takes its short form, to fit 38 columns.
  EXPECT_EQ(FormatEntryLine(NthEntry(list, 1), dual), " GAME.EXE       12345  03/05/96  1:05p");
  EXPECT_EQ(FormatEntryLine(NthEntry(list, 2), dual), " GAMES          <DIR>  12/31/96  0:15a");
  single.detailView = false;
  EXPECT_EQ(FormatEntryLine(NthEntry(list, 1), single), " GAME.EXE    ");
  // Noon stays 12 with a p and 13 becomes 1, but the hour after midnight is written 0, not 12.
  struct {
    int hour, minute;
    const char* text;
  } times[] = {{12, 30, "12:30p"}, {13, 5, " 1:05p"}, {0, 15, " 0:15a"}, {11, 59, "11:59a"}};
  for (const auto& t : times) EXPECT_EQ(TimeText(Packed(1996, 1, 1, t.hour, t.minute)), t.text);
}

TEST(DirList, TotalsAndTheShortenedPath) {
  EXPECT_EQ(CountText(999), "999");
  EXPECT_EQ(CountText(1234567), "1,234,567");
  EXPECT_EQ(CountText(5000000000), "5000000000");  // 64 bits: no wrap
  // 3 + 56 + 1 = 60 characters, to be cut to 34. The character 0x11 after "C:" stands where the
  // cut was made.
  std::string path = "C:\\" + std::string(56, 'A') + "\\";
  std::string shown = ShortenedPath(path, 39 - 5);
  EXPECT_EQ(shown.size(), 34u);
  EXPECT_EQ(shown.substr(0, 3), "C:\x11");
  // The root keeps its backslash; a longer path loses the one at its end.
  EXPECT_EQ(ShortenedPath("C:\\", 34), "C:\\");
  EXPECT_EQ(ShortenedPath("C:\\GAMES\\", 34), "C:\\GAMES");
}

TEST(DirSort, ParentFirstThenDirectoriesThenFilesInEveryMode) {
  // Sorting works in place, so each mode gets a fresh list and cannot profit from the order the
  // last one left.
  auto list = [] {
    return ListOf({{"..", dos::kAttrDirectory, 0, Packed(1990, 1, 1, 0, 0)},
                   {"ZOO", dos::kAttrDirectory, 0, Packed(2000, 1, 1, 0, 0)},
                   {"APPS", dos::kAttrDirectory, 0, Packed(1995, 1, 1, 0, 0)},
                   {"B.TXT", dos::kAttrArchive, 10, Packed(1996, 1, 1, 0, 0)},
                   {"A.ZIP", dos::kAttrArchive, 300, Packed(1994, 1, 1, 0, 0)},
                   {"C.BAT", dos::kAttrArchive, 20, Packed(1999, 1, 1, 0, 0)},
                   {"H.SYS", dos::kAttrHidden, 5, Packed(1993, 1, 1, 0, 0)}});
  };
  // Name and extension run upwards, size and time downwards, so the sizes come as 300, 20, 10, 5.
  // Only time puts ZOO (2000) before APPS (1995), and ".." stays first although its date is the
  // oldest. By name H.SYS leads the files, as its mark 0x08 is lower than a blank.
  struct {
    uint8_t mode;
    std::vector<std::string> order;
  } cases[] = {
      {kSortName, {" ..", " APPS", " ZOO", "\x08H.SYS", " A.ZIP", " B.TXT", " C.BAT"}},
      {kSortExtension, {" ..", " APPS", " ZOO", " C.BAT", "\x08H.SYS", " B.TXT", " A.ZIP"}},
      {kSortSize, {" ..", " APPS", " ZOO", " A.ZIP", " C.BAT", " B.TXT", "\x08H.SYS"}},
      {kSortTime, {" ..", " ZOO", " APPS", " C.BAT", " B.TXT", " A.ZIP", "\x08H.SYS"}},
  };
  for (const auto& c : cases) {
    DirList l = list();
    SortDirList(l, c.mode);
    // The mode is a uint8_t, which a stream would print as a character, hence the int.
    EXPECT_EQ(Names(l), c.order) << int(c.mode);
  }
}

}  // namespace
}  // namespace filemgr
