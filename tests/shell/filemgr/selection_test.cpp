// Marking by pattern: the wildcard test on its own, and "+" and "-" on a
// pane with hidden files, directories and names with and without a dot.
#include <gtest/gtest.h>

#include "host/dos/attributes.h"
#include "shell/filemgr/select/match_pattern.h"
#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

// A pattern is matched in two parts, the name before the dot and the extension after it. "*" alone
// has an empty extension, so it takes README but not README.TXT, while "*.*" also takes a name
// with no dot. "*X*.*" looks for its X in the name only, which is why AB.XXX fails.
TEST(MatchPattern, NameAndExtensionEachMatchTheirPart) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.TXT", "README.TXT", true},   {"*.TXT", "README", false},   {"*.TXT", "A.TX", false},
      {"A*.*", "AB.TXT", true},        {"A*.*", "A", true},          {"A*.*", "BA.TXT", false},
      {"*X*.*", "BOX.TXT", true},      {"*X*.*", "XY", true},        {"*X*.*", "AB.XXX", false},
      {"??.*", "AB.TXT", true},        {"??.*", "A.TXT", false},     {"??.*", "ABC.TXT", false},
      {"*.*", "README", true},         {"*.*", "A.B", true},         {"*", "README", true},
      {"*", "README.TXT", false},      {"README", "README", true},   {"README", "README2", false},
      {"README", "README.TXT", false}, {"*X", "BOX", true},          {"*X", "XB", false},
      {"?X?.T*", "AXE.TXT", true},     {"?X?.T*", "AXE.DOC", false}, {"*.??", "A.BC", true},
      {"*.??", "A.BCD", false},        {"A*B.*", "AXB.TXT", true},   {"A*B.*", "ABC.TXT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

class Selection : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    Dir("WORK/SUB");
    // Chosen so that similar patterns give different answers: README, README2 and README.TXT
    // differ only in a digit or an extension, and README.TXT has an X in its extension alone.
    for (const char* name : {"README", "README2", "README.TXT", "A1.TXT", "AB.TXT", "AXE.DOC",
                             "BOX.TXT", "XY", "LONG.BAT"}) {
      File(std::string("WORK/") + name);
    }
    // Fits "*.TXT" like the others, yet no expected list below holds it: a hidden file is not
    // marked.
    File("WORK/HIDDEN.TXT");
    ASSERT_EQ(dos::SetAttr("C:\\WORK\\HIDDEN.TXT", dos::kAttrHidden), 0);
    Open("C:\\WORK\\");
  }

  // The names marked after the keys (each "+" or "-" with its pattern).
  std::string MarkedAfter(const harness::Script& script) {
    EXPECT_EQ(Run(script), kScriptEnded);
    std::string marked;
    // The list starts on row 3. "..", SUB and the ten files take twelve rows, so no entry lies
    // outside the rows read here.
    for (int row = 3; row <= 21; ++row) {
      // Thirteen columns hold the mark in column 12 and a name of up to twelve characters (8 + dot
      // + 3).
      std::string line = harness::Text(12, row, 13);
      // Each name gets a leading space, so the result reads in screen order and is empty when
      // nothing is marked.
      if (line[0] == '\x10') marked += " " + std::string(TrimEnd(line.substr(1)));
    }
    return marked;
  }
  static std::string TrimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static harness::Script Select(char key, const std::string& pattern) {
    harness::Script s;
    s.Keys(std::string(1, key)).Keys(pattern + "\r");
    return s;
  }
};

TEST_F(Selection, PlusMarksWhatThePatternMatches) {
  // Each list below holds only its own pattern's files, so the marks of one run must not reach the
  // next: BOX.TXT is marked here and gone after "A*.*".
  EXPECT_EQ(MarkedAfter(Select('+', "*.TXT")), " A1.TXT AB.TXT BOX.TXT README.TXT");
  EXPECT_EQ(MarkedAfter(Select('+', "A*.*")), " A1.TXT AB.TXT AXE.DOC");
  EXPECT_EQ(MarkedAfter(Select('+', "*X*.*")), " AXE.DOC BOX.TXT XY");
  EXPECT_EQ(MarkedAfter(Select('+', "??.*")), " A1.TXT AB.TXT XY");
  // No dot: the extension is empty, so README2 (which a later F8 would
  // delete) is not marked, nor README.TXT.
  EXPECT_EQ(MarkedAfter(Select('+', "readme")), " README");
}

TEST_F(Selection, MinusUnmarksAndMarkedFilesComeFirst) {
  // "*.*" marks the nine visible files and "*.TXT" then unmarks four of them, which leaves the
  // five counted in row 23.
  harness::Script s = Select('+', "*.*");
  s.Keys("-").Keys("*.TXT\r");
  EXPECT_EQ(MarkedAfter(s), " AXE.DOC LONG.BAT README README2 XY");
  // Marked files sort before the others, after the hidden file; the
  // directories keep their place.
  EXPECT_EQ(harness::Text(12, 3, 6), " ..   ");
  EXPECT_EQ(harness::Text(12, 4, 6), " SUB  ");
  EXPECT_EQ(harness::Text(12, 5, 11), "\x08HIDDEN.TXT");
  // The A is written as \x41 because a hex escape takes in every hex digit that follows: "\x10AXE"
  // would be read as the escape \x10A.
  EXPECT_EQ(harness::Text(12, 6, 8), "\x10\x41XE.DOC");
  EXPECT_NE(harness::Row(23).find("Files Marked: 5"), std::string::npos) << harness::Dump();
}

TEST_F(Selection, ThePromptOffersTheLastPatternAndEscChangesNothing) {
  // The script stops with the second prompt still open, so the checks see it holding the pattern
  // entered at the first.
  harness::Script s = Select('+', "B*.*");
  s.Keys("+");
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(harness::Text(31, 11, 19), "\xCD Files Selection \xCD") << harness::Dump();
  EXPECT_EQ(harness::Attr(32, 11), 0x74);
  EXPECT_EQ(harness::Text(34, 12, 13), "B*.*         ");
  EXPECT_EQ(harness::Attr(34, 12), 0x1F);
  harness::Script esc;
  esc.Keys("+").Key(tui::kKeyEsc);
  EXPECT_EQ(MarkedAfter(esc), "");
}

TEST_F(Selection, NothingInAListOfDirectoriesOnly) {
  Dir("DIRS/ONE");
  Dir("DIRS/TWO");
  // Replaces the pane on C:\WORK that SetUp opened; this one lists no files, so "+" must not bring
  // up the prompt whose title the test above finds on row 11.
  Open("C:\\DIRS\\");
  harness::Script s;
  s.Keys("+");
  EXPECT_EQ(Run(s), kScriptEnded);
  EXPECT_EQ(harness::Row(11).find("Files Selection"), std::string::npos) << harness::Dump();
}

}  // namespace
}  // namespace filemgr
