/*
 * Checks the walker in tui/walk.h against real folder trees built under the fixture's C: drive.
 * Most tests build a tree, run it through the Walk helper, which collects directory part plus name
 * from each visit, and compare that list with the expected order. Many repeat the walk with
 * several reader counts, because reading ahead must change neither the order nor the set of
 * entries. Others cover links, bind mounts, locked folders, stopping early, result codes and the
 * spinner cell on the headless screen.
 */
#include "tui/walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
  // The spinner tests read screen cells through the harness, so the headless machine is started
  // here as well as the base fixture.
  void SetUp() override {
    DosTest::SetUp();
    harness::StartHeadless();
  }
  // Every entry visited, as directory part + name; readers read ahead.
  std::vector<std::string> Walk(const std::string& pattern, uint8_t attr, int* result = nullptr,
                                int readers = 0) {
    std::vector<std::string> seen;
    int r = tui::WalkTree(
        pattern, attr,
        [&seen](const dos::SearchRec& e, const std::string& dir) { seen.push_back(dir + e.name); },
        false, {}, readers);
    if (result) *result = r;
    return seen;
  }
  // Each folder holds exactly one .TXT, so a list of texts shows both which folders were entered
  // and in what order. X.EXE lies only in DEEP, two levels below TOP, so *.EXE matches nothing in
  // the folders passed on the way.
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

// The walks below read folders ahead on none, one or several threads.
constexpr int kReaderCounts[] = {0, 1, 4};

// The .TXT files of MakeTree's tree in the walk's order.
Names TreeTexts() {
  return {"C:\\TOP\\A.TXT", "C:\\TOP\\SUB1\\B.TXT", "C:\\TOP\\SUB1\\DEEP\\C.TXT",
          "C:\\TOP\\SUB2\\D.TXT"};
}

TEST_F(WalkTest, WalksTheTreeDepthFirst) {
  MakeTree();
  for (int readers : kReaderCounts) {
    // Starts at -1 so that the 0 checked below must come from WalkTree.
    int result = -1;
    EXPECT_EQ(Walk("C:\\TOP\\*.TXT", 0x27, &result, readers), TreeTexts()) << readers << " readers";
    EXPECT_EQ(result, 0);
  }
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
        // Only neighbouring repeats are folded together. If the walk gave some of TOP's entries,
        // went into SUB1 and then came back for the rest, TOP would appear twice and the
        // comparison would fail.
        if (dirs.empty() || dirs.back() != dir) dirs.push_back(dir);
      },
      false);
  EXPECT_EQ(dirs,
            (Names{"C:\\TOP\\", "C:\\TOP\\SUB1\\", "C:\\TOP\\SUB1\\DEEP\\", "C:\\TOP\\SUB2\\"}));
}

TEST_F(WalkTest, RelativePatternsWalkFromTheCurrentDirectory) {
  MakeTree();
  ASSERT_EQ(dos::ChangeDir("C:\\TOP\\SUB1"), 0);
  // The directory part stays relative too: it is empty for the starting folder and "DEEP\" one
  // level down, with no drive or current directory put in front.
  EXPECT_EQ(Walk("*.TXT", 0x27), (Names{"B.TXT", "DEEP\\C.TXT"}));
}

TEST_F(WalkTest, SymbolicLinksAreNeverFollowedIntoFolders) {
  MakeTree();
  ASSERT_EQ(symlink("..", C("TOP/SUB2/LOOP").c_str()), 0);      // a loop back to TOP
  ASSERT_EQ(symlink(".", C("TOP/SUB1/DEEP/SELF").c_str()), 0);  // a loop onto itself
  MakeC("OUTSIDE");
  WriteC("OUTSIDE/KEEP.TXT", "keep");
  // KEEP.TXT matches the pattern used below, so following this link would add an entry to the
  // list. The two loops above would likewise show as repeated names.
  ASSERT_EQ(symlink(C("OUTSIDE").c_str(), C("TOP/LINKED").c_str()), 0);
  for (int readers : kReaderCounts) {
    EXPECT_EQ(Walk("C:\\TOP\\*.TXT", 0x27, nullptr, readers),
              (Names{"C:\\TOP\\A.TXT", "C:\\TOP\\SUB1\\B.TXT", "C:\\TOP\\SUB1\\DEEP\\C.TXT",
                     "C:\\TOP\\SUB2\\D.TXT"}))
        << readers << " readers";
  }
  // The link itself is an entry of its folder.
  Names dirs = Walk("C:\\TOP\\LINK*.*", dos::kAttrDirectory);
  EXPECT_EQ(dirs, (Names{"C:\\TOP\\LINKED"}));
}

TEST_F(WalkTest, AFolderMountedInsideItselfIsEnteredOnce) {
  MakeTree();
  MakeC("TOP/SUB2/AGAIN");
  // A bind mount shows TOP again as a real folder, not a symbolic link, so a check for links alone
  // would not stop the walk from entering it. Mounting needs privileges, hence the skip.
  if (mount(C("TOP").c_str(), C("TOP/SUB2/AGAIN").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "bind mounts are not allowed here";
  }
  std::vector<Names> seen;
  for (int readers : kReaderCounts) seen.push_back(Walk("C:\\TOP\\*.TXT", 0x27, nullptr, readers));
  // All walks are finished before the unmount and compared after it, so the mount lasts no longer
  // than the walks need. MNT_DETACH takes it out of the tree even if something still holds it
  // busy.
  umount2(C("TOP/SUB2/AGAIN").c_str(), MNT_DETACH);
  for (const Names& walked : seen) {
    EXPECT_EQ(walked, (Names{"C:\\TOP\\A.TXT", "C:\\TOP\\SUB1\\B.TXT", "C:\\TOP\\SUB1\\DEEP\\C.TXT",
                             "C:\\TOP\\SUB2\\D.TXT"}));
  }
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
  // The first round has the hidden bit (2) in its attribute and the second has not, so HID.TXT is
  // expected once and then not at all.
  for (uint8_t attr : {uint8_t{0x27}, uint8_t{dos::kAttrArchive}}) {
    std::vector<std::string> expected;
    std::vector<std::string> folders{"C:\\TOP\\"};
    // A plain reference walk made of DOS searches: take the first folder, list its matches, then
    // put its subfolders at the front of the queue. After TOP the queue has SUB1 before SUB2;
    // taking SUB1 puts DEEP ahead of SUB2.
    while (!folders.empty()) {
      std::string dir = folders.front();
      folders.erase(folders.begin());
      dos::SearchRec rec;
      for (int e = dos::FindFirst(dir + "*.TXT", attr, rec); e == 0; e = dos::FindNext(rec))
        expected.push_back(dir + rec.name);
      std::vector<std::string> subs;
      // Subfolders are searched with kAttrDirectory alone whatever attr is, so HIDDEN stays out
      // even in the round that lists hidden files.
      for (int e = dos::FindFirst(dir + "*.*", dos::kAttrDirectory, rec); e == 0;
           e = dos::FindNext(rec)) {
        std::string sub = dir + rec.name + "\\";
        // A directory search also returns plain files, so the attribute is tested again, and the
        // dot test drops "." and "..". The limit is 81 because sub ends in a backslash: 80
        // characters of path plus one.
        if ((rec.attr & dos::kAttrDirectory) && rec.name[0] != '.' && sub.size() <= 81)
          subs.push_back(sub);
      }
      folders.insert(folders.begin(), subs.begin(), subs.end());  // depth first
    }
    Names seen = Walk("C:\\TOP\\*.TXT", attr);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Walk("C:\\TOP\\*.TXT", attr, nullptr, 4), expected) << "read ahead";
    // The three aliases are the two long names in SUB1 and E.TXT, whose folder part is the alias
    // of "Long Folder Name".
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

// A tree of many folders where deep and shallow ones interleave, wider than
// what is read ahead at once: every reader count gives the order of a walk
// that reads each folder as it comes to it, with every heading once.
TEST_F(WalkTest, ReadingAheadKeepsTheWalksOrder) {
  MakeC("WIDE");
  for (int i = 0; i < 40; ++i) {
    std::string folder = "WIDE/F" + std::to_string(i);
    // Folder i gets i % 5 + 1 levels, so F0 has one and F4 has five. Even depths add a long name,
    // and when i is a multiple of 3 each level also gets a SIDE folder next to the deeper one.
    for (int depth = 0; depth <= i % 5; ++depth) {
      MakeC(folder);
      WriteC(folder + "/X" + std::to_string(depth) + ".BAT", "x");
      if (depth % 2 == 0) WriteC(folder + "/Long name " + std::to_string(i) + ".bat", "l");
      if (i % 3 == 0) {
        MakeC(folder + "/SIDE");
        WriteC(folder + "/SIDE/S.BAT", "s");
      }
      folder += "/D" + std::to_string(depth);
    }
  }
  Names walked = Walk("C:\\WIDE\\*.BAT", 0x27);
  // The tree holds 120 X files, 72 long names and 42 in SIDE folders, 234 in all. Without this
  // check, two walks that both came back empty would count as equal.
  ASSERT_GT(walked.size(), 200u);
  for (int readers : {1, 3, 7}) {
    EXPECT_EQ(Walk("C:\\WIDE\\*.BAT", 0x27, nullptr, readers), walked) << readers << " readers";
  }
}

// Without the capabilities that let root read any folder, in this thread
// and the threads it starts: a folder of mode 0 cannot be read.
class NoReadOverride {
 public:
  // Only the effective set is lowered, in a copy. The permitted set keeps both capabilities, which
  // is what lets the destructor raise them again from saved_. Version 3 uses two 32-bit blocks,
  // and both of these capabilities lie in the first.
  NoReadOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, lowered);
  }
  ~NoReadOverride() { syscall(SYS_capset, &header_, saved_); }

 private:
  // A zero pid means the calling thread. Threads started later inherit its lowered set, but those
  // already running keep theirs, so the object must exist before the walk starts its readers.
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
};

TEST_F(WalkTest, AnUnreadableFolderIsPassedOverWhateverReadsIt) {
  MakeTree();
  MakeC("TOP/SUB1/LOCKED");
  WriteC("TOP/SUB1/LOCKED/L.TXT", "l");
  MakeC("TOP/SUB1/LOCKED/BELOW");
  WriteC("TOP/SUB1/LOCKED/BELOW/M.TXT", "m");
  // Locked only after its contents are made, since nothing could be created inside it afterwards
  // without the override.
  chmod(C("TOP/SUB1/LOCKED").c_str(), 0);
  NoReadOverride unprivileged;
  // Tries the folder directly, because the test proves nothing if mode 0 does not keep this
  // process out.
  int probe = open(C("TOP/SUB1/LOCKED").c_str(), O_RDONLY | O_DIRECTORY);
  if (probe >= 0) {
    close(probe);
    chmod(C("TOP/SUB1/LOCKED").c_str(), 0755);
    GTEST_SKIP() << "this process reads any folder";
  }
  for (int readers : kReaderCounts) {
    int result = -1;
    EXPECT_EQ(Walk("C:\\TOP\\*.TXT", 0x27, &result, readers), TreeTexts()) << readers << " readers";
    // Passing over the locked folder does not count as an error of the walk.
    EXPECT_EQ(result, 0);
  }
  // The mode is put back so that an ordinary user can empty and remove the folder.
  chmod(C("TOP/SUB1/LOCKED").c_str(), 0755);
}

// A walk stopped by a visit while readers are busy ahead of it ends there:
// what it visited is the start of the whole walk.
TEST_F(WalkTest, AStoppedWalkEndsWhereItStopped) {
  MakeC("MANY");
  for (int i = 0; i < 100; ++i) MakeC("MANY/F" + std::to_string(i));
  for (int i = 0; i < 300; ++i) {
    // File i goes to folder i % 100, so each folder holds three: F0 gets G0, G100 and G200. The
    // tenth visit is therefore the first file of the fourth folder, and the stop falls in the
    // middle of a folder.
    WriteC("MANY/F" + std::to_string(i % 100) + "/G" + std::to_string(i) + ".TXT", "x");
  }
  Names whole = Walk("C:\\MANY\\*.TXT", 0x27);
  ASSERT_EQ(whole.size(), 300u);
  for (int readers : kReaderCounts) {
    Names seen;
    tui::WalkTree(
        "C:\\MANY\\*.TXT", 0x27,
        [&seen](const dos::SearchRec& e, const std::string& dir) {
          seen.push_back(dir + e.name);
          // The stop is asked for during the tenth visit, so an eleventh entry would make the list
          // too long. Each later turn of the loop must again reach ten, which shows that a stop
          // does not carry over to the next walk.
          if (seen.size() == 10) tui::StopWalk();
        },
        false, {}, readers);
    EXPECT_EQ(seen, Names(whole.begin(), whole.begin() + 10)) << readers << " readers";
  }
}

TEST_F(WalkTest, WalkDirResults) {
  MakeTree();
  struct Case {
    const char* pattern;
    int result;
    // One visit, for A.TXT: 0x27 lacks the directory bit, so SUB1 and SUB2 are not given. The next
    // case finds nothing although DEEP holds X.EXE, since WalkDir does not go below its folder.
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
        // These visits lie on both sides of each turn. Visits 2 to 51 see the first shape, 52 to
        // 101 the second, and 102 begins the third; 120 files end before another turn is due.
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
  // Marks the very cell where the spinner is drawn, so any write there would show.
  tui::FastWrite(39, 16, 0x07, "x");
  Walk("C:\\TOP\\*.*", 0x27);
  EXPECT_EQ(harness::Char(39, 16), 'x');
  EXPECT_EQ(harness::Attr(39, 16), 0x07);
}

}  // namespace
