#include "tui/walk.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "tests/harness/harness.h"
#include "tests/host/dos/dos_fixture.h"
#include "tui/screen.h"

namespace {

class WalkTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    harness::StartHeadless();
  }
  // Every entry visited, as directory part + name.
  std::vector<std::string> Walk(const std::string& pattern, uint8_t attr, int* result = nullptr) {
    std::vector<std::string> seen;
    int r = tui::WalkTree(
        pattern, attr,
        [&seen](const dos::SearchRec& e, const std::string& dir) { seen.push_back(dir + e.name); },
        false);
    if (result) *result = r;
    return seen;
  }
  void MakeTree() {
    MakeC("TOP");
    WriteC("TOP/A.TXT", "a");
    MakeC("TOP/SUB1");
    WriteC("TOP/SUB1/B.TXT", "b");
    MakeC("TOP/SUB1/DEEP");
    WriteC("TOP/SUB1/DEEP/C.TXT", "c");
    WriteC("TOP/SUB1/DEEP/X.EXE", "x");
    MakeC("TOP/SUB2");
    WriteC("TOP/SUB2/D.TXT", "d");
  }
};

using Names = std::vector<std::string>;

TEST_F(WalkTest, WalksTheTreeDepthFirst) {
  MakeTree();
  int result = -1;
  EXPECT_EQ(Walk("C:\\TOP\\*.TXT", 0x27, &result),
            (Names{"C:\\TOP\\A.TXT", "C:\\TOP\\SUB1\\B.TXT", "C:\\TOP\\SUB1\\DEEP\\C.TXT",
                   "C:\\TOP\\SUB2\\D.TXT"}));
  EXPECT_EQ(result, 0);
}

TEST_F(WalkTest, PatternMatchingNothingAtTheTopStillWalksBelow) {
  MakeTree();
  EXPECT_EQ(Walk("C:\\TOP\\*.EXE", 0x27), (Names{"C:\\TOP\\SUB1\\DEEP\\X.EXE"}));
  EXPECT_EQ(Walk("C:\\TOP\\*.ZIP", 0x27), Names{});
}

TEST_F(WalkTest, DirectoryWalkGivesEachFolderPart) {
  MakeTree();
  std::vector<std::string> dirs;
  tui::WalkTree(
      "C:\\TOP\\*.*", dos::kAttrDirectory,
      [&dirs](const dos::SearchRec&, const std::string& dir) {
        if (dirs.empty() || dirs.back() != dir) dirs.push_back(dir);
      },
      false);
  EXPECT_EQ(dirs,
            (Names{"C:\\TOP\\", "C:\\TOP\\SUB1\\", "C:\\TOP\\SUB1\\DEEP\\", "C:\\TOP\\SUB2\\"}));
}

TEST_F(WalkTest, RelativePatternsWalkFromTheCurrentDirectory) {
  MakeTree();
  ASSERT_EQ(dos::ChangeDir("C:\\TOP\\SUB1"), 0);
  EXPECT_EQ(Walk("*.TXT", 0x27), (Names{"B.TXT", "DEEP\\C.TXT"}));
}

TEST_F(WalkTest, SymbolicLinksAreNeverFollowedIntoFolders) {
  MakeTree();
  ASSERT_EQ(symlink("..", C("TOP/SUB2/LOOP").c_str()), 0);      // a loop back to TOP
  ASSERT_EQ(symlink(".", C("TOP/SUB1/DEEP/SELF").c_str()), 0);  // a loop onto itself
  MakeC("OUTSIDE");
  WriteC("OUTSIDE/KEEP.TXT", "keep");
  ASSERT_EQ(symlink(C("OUTSIDE").c_str(), C("TOP/LINKED").c_str()), 0);
  EXPECT_EQ(Walk("C:\\TOP\\*.TXT", 0x27),
            (Names{"C:\\TOP\\A.TXT", "C:\\TOP\\SUB1\\B.TXT", "C:\\TOP\\SUB1\\DEEP\\C.TXT",
                   "C:\\TOP\\SUB2\\D.TXT"}));
  // The link itself is an entry of its folder.
  Names dirs = Walk("C:\\TOP\\LINK*.*", dos::kAttrDirectory);
  EXPECT_EQ(dirs, (Names{"C:\\TOP\\LINKED"}));
}

TEST_F(WalkTest, AFolderMountedInsideItselfIsEnteredOnce) {
  MakeTree();
  MakeC("TOP/SUB2/AGAIN");
  if (mount(C("TOP").c_str(), C("TOP/SUB2/AGAIN").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "bind mounts are not allowed here";
  }
  Names seen = Walk("C:\\TOP\\*.TXT", 0x27);
  umount2(C("TOP/SUB2/AGAIN").c_str(), MNT_DETACH);
  EXPECT_EQ(seen, (Names{"C:\\TOP\\A.TXT", "C:\\TOP\\SUB1\\B.TXT", "C:\\TOP\\SUB1\\DEEP\\C.TXT",
                         "C:\\TOP\\SUB2\\D.TXT"}));
}

// A walk goes down by host path; what it gives for each folder must be what
// a search of that folder's DOS path gives: aliases of long names, hidden
// entries left out, folders DOS cannot name (past 80 characters) not entered.
TEST_F(WalkTest, EachFolderGivesWhatItsDosSearchGives) {
  MakeTree();
  WriteC("TOP/SUB1/A long name.txt", "l");
  WriteC("TOP/SUB1/a long NAME.txt", "l");  // shares its alias's first form
  WriteC("TOP/SUB2/HID.TXT", "h");
  ASSERT_EQ(dos::SetAttr("C:\\TOP\\SUB2\\HID.TXT", dos::kAttrHidden), 0);
  MakeC("TOP/HIDDEN");  // a hidden folder is not gone into
  WriteC("TOP/HIDDEN/IN.TXT", "i");
  ASSERT_EQ(dos::SetAttr("C:\\TOP\\HIDDEN", dos::kAttrHidden), 0);
  MakeC("TOP/Long Folder Name");
  WriteC("TOP/Long Folder Name/E.TXT", "e");
  std::string deep = "TOP";
  for (int i = 0; i < 12; ++i) {
    deep += "/FOLDER" + std::to_string(i);
    MakeC(deep);
    WriteC(deep + "/F.TXT", "f");
  }
  for (uint8_t attr : {uint8_t{0x27}, uint8_t{dos::kAttrArchive}}) {
    std::vector<std::string> expected;
    std::vector<std::string> folders{"C:\\TOP\\"};
    while (!folders.empty()) {
      std::string dir = folders.front();
      folders.erase(folders.begin());
      dos::SearchRec rec;
      for (int e = dos::FindFirst(dir + "*.TXT", attr, rec); e == 0; e = dos::FindNext(rec))
        expected.push_back(dir + rec.name);
      std::vector<std::string> subs;
      for (int e = dos::FindFirst(dir + "*.*", dos::kAttrDirectory, rec); e == 0;
           e = dos::FindNext(rec)) {
        std::string sub = dir + rec.name + "\\";
        if ((rec.attr & dos::kAttrDirectory) && rec.name[0] != '.' && sub.size() <= 81)
          subs.push_back(sub);
      }
      folders.insert(folders.begin(), subs.begin(), subs.end());  // depth first
    }
    Names seen = Walk("C:\\TOP\\*.TXT", attr);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const std::string& s) { return s.find('~') != std::string::npos; }),
              3);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "C:\\TOP\\SUB2\\HID.TXT"), attr & 2 ? 1 : 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "C:\\TOP\\HIDDEN\\IN.TXT"), 0);
    // C:\\TOP\\FOLDER0\\...\\FOLDER8 is 78 characters long; FOLDER9 would pass 80.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const std::string& s) { return s.ends_with("\\F.TXT"); }),
              9);
  }
}

TEST_F(WalkTest, WalkDirResults) {
  MakeTree();
  struct Case {
    const char* pattern;
    int result;
    size_t visits;
  } cases[] = {
      {"C:\\TOP\\*.*", 0, 1},
      {"C:\\TOP\\*.EXE", dos::kErrNoMoreFiles, 0},
      {"C:\\NOSUCH\\*.*", dos::kErrPathNotFound, 0},
      {"A:\\*.*", dos::kErrDriveNotReady, 0},
  };
  for (const Case& c : cases) {
    size_t visits = 0;
    EXPECT_EQ(tui::WalkDir(c.pattern, 0x27,
                           [&visits](const dos::SearchRec&, const std::string&) { ++visits; }),
              c.result)
        << c.pattern;
    EXPECT_EQ(visits, c.visits) << c.pattern;
  }
  int result = 0;
  Walk("C:\\NOSUCH\\*.*", 0x27, &result);
  EXPECT_EQ(result, dos::kErrPathNotFound);
}

TEST_F(WalkTest, SpinnerTurnsOneStepPer50Entries) {
  MakeC("FLAT");
  for (int i = 0; i < 120; ++i) WriteC("FLAT/F" + std::to_string(1000 + i) + ".TXT", "x");
  std::vector<char> shown;
  int visits = 0;
  tui::WalkTree(
      "C:\\FLAT\\*.TXT", 0x27,
      [&](const dos::SearchRec&, const std::string&) {
        ++visits;
        if (visits == 2 || visits == 51 || visits == 52 || visits == 101 || visits == 102) {
          shown.push_back(static_cast<char>(harness::Char(39, 16)));
        }
      },
      true);
  EXPECT_EQ(shown, (std::vector<char>{'\\', '\\', '|', '|', '/'}));
  EXPECT_EQ(harness::Attr(39, 16), tui::MakeAttr(15, 7));
}

TEST_F(WalkTest, NoSpinnerLeavesTheScreenAlone) {
  MakeTree();
  tui::FastWrite(39, 16, 0x07, "x");
  Walk("C:\\TOP\\*.*", 0x27);
  EXPECT_EQ(harness::Char(39, 16), 'x');
  EXPECT_EQ(harness::Attr(39, 16), 0x07);
}

}  // namespace
