// Member names: which are safe to unpack, the DOS names they get, and which
// command-line names select them.
#include "tools/archive/members/member_names.h"

#include <gtest/gtest.h>

#include "host/dos/names.h"
#include "tools/archive/members/member_match.h"
#include "tools/archive/members/member_path.h"

namespace {

using archive::CheckMemberName;
using archive::MemberPath;

// One stored name and the expected verdict; parts and folder are compared only when safe is true.
struct NameCase {
  const char* stored;
  bool safe;
  std::vector<std::string> parts;
  bool folder;
};

// Covers both separators, since a backslash splits a name just as a slash does. Only a whole part
// of ".." is refused, so "a..b/c.." passes. Empty and "." parts are dropped, which turns "./a//b"
// into a and b, but a name with nothing left, such as "./", is refused. Absolute paths, drive
// letters and control characters are refused too.
TEST(MemberPathTest, RefusesEveryNameThatLeavesTheTarget) {
  const NameCase cases[] = {
      {"GOLF.EXE", true, {"GOLF.EXE"}, false},
      {"levels/world 1/level1.map", true, {"levels", "world 1", "level1.map"}, false},
      {"DOS\\SUB\\FILE.TXT", true, {"DOS", "SUB", "FILE.TXT"}, false},
      {"./a//b", true, {"a", "b"}, false},
      {"saves/", true, {"saves"}, true},
      {"a..b/c..", true, {"a..b", "c.."}, false},
      {"../evil.txt", false, {}, false},
      {"a/../../evil.txt", false, {}, false},
      {"a\\..\\evil.txt", false, {}, false},
      {"..", false, {}, false},
      {"/etc/passwd", false, {}, false},
      {"\\WINDOWS\\WIN.INI", false, {}, false},
      {"C:evil.txt", false, {}, false},
      {"c:\\evil.txt", false, {}, false},
      {"", false, {}, false},
      {"./", false, {}, false},
      {"a\n../../x", false, {}, false},
      {"tab\there", false, {}, false},
      {"esc\x1b[2J", false, {}, false},
      {"del\x7f", false, {}, false},
  };
  for (const NameCase& c : cases) {
    MemberPath path;
    // An empty reason means the name was accepted and path is filled in.
    std::string why = CheckMemberName(c.stored, path);
    EXPECT_EQ(why.empty(), c.safe) << c.stored << ": " << why;
    if (c.safe) {
      EXPECT_EQ(path.parts, c.parts) << c.stored;
      EXPECT_EQ(path.isFolder, c.folder) << c.stored;
    }
  }
}

// All members are named in one call because an alias depends on the other names in the same
// folder. A name that already fits 8.3, like readme.txt, is just put in upper case.
TEST(MemberNamesTest, NamesEachFolderAsTheDosNamespaceWould) {
  std::vector<std::vector<std::string>> members = {
      {"readme.txt"}, {"A very long name.document"},     {"same.txt"},
      {"SAME.TXT"},   {"Long Folder", "inner file.dat"}, {"Long Folder", "OK.DAT"},
  };
  auto names = archive::DosNamesOfMembers(members);
  ASSERT_EQ(names.size(), members.size());
  EXPECT_EQ(names[0], (std::vector<std::string>{"README.TXT"}));
  EXPECT_EQ(names[1][0], dos::ShortAlias("A very long name.document", 1));
  // Names equal but for case both get aliases, and different ones.
  EXPECT_NE(names[2][0], "SAME.TXT");
  EXPECT_NE(names[3][0], "SAME.TXT");
  EXPECT_NE(names[2][0], names[3][0]);
  EXPECT_EQ(names[4][0], dos::ShortAlias("Long Folder", 1));
  // Two members in one folder must get the same folder alias, or they would be unpacked into
  // different folders.
  EXPECT_EQ(names[4][0], names[5][0]);
  EXPECT_EQ(names[5][1], "OK.DAT");
  for (const auto& parts : names) {
    // Eight characters, a dot and three more make 12 the longest DOS name.
    for (const std::string& p : parts) EXPECT_LE(p.size(), 12u) << p;
  }
}

// host holds the stored name's parts and dosNames the DOS names of the same parts, index by index.
struct MatchCase {
  const char* spec;
  std::vector<std::string> host;
  std::vector<std::string> dosNames;
  bool matches;
};

// A spec may match through either form of the name, without regard to case. "*.DOC" selects "A
// very long name.document" only through its alias AVCIN8~1.DOC. A spec without a folder, like
// "*.*", also reaches a member inside docs, while one with a folder must match that folder, so
// "OTHER\*.*" fails. "GOLF" does not stand for GOLF.EXE: the extension has to be given.
TEST(MemberMatchTest, MatchesDosNamesAliasesHostNamesAndPatterns) {
  const std::vector<std::string> longHost = {"docs", "A very long name.document"};
  const std::vector<std::string> longDos = {"DOCS", "AVCIN8~1.DOC"};
  const MatchCase cases[] = {
      {"README.TXT", {"readme.txt"}, {"README.TXT"}, true},
      {"readme.TXT", {"readme.txt"}, {"README.TXT"}, true},
      {"AVCIN8~1.DOC", longHost, longDos, true},
      {"a very long name.document", longHost, longDos, true},
      {"*.DOC", longHost, longDos, true},
      {"*.*", longHost, longDos, true},
      {"*.TXT", longHost, longDos, false},
      {"DOCS\\AVCIN8~1.DOC", longHost, longDos, true},
      {"docs/*.*", longHost, longDos, true},
      {"OTHER\\*.*", longHost, longDos, false},
      {"GOLF.EX?", {"golf.exe"}, {"GOLF.EXE"}, true},
      {"GOLF", {"golf.exe"}, {"GOLF.EXE"}, false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(archive::SpecMatches(c.spec, c.host, c.dosNames), c.matches) << c.spec;
  }
  // An empty list of specs selects every member, as when a command line names none.
  EXPECT_TRUE(archive::AnySpecMatches({}, longHost, longDos));
}

}  // namespace
