// File search and search-and-copy: the result list, the messages, the walk
// on host drives, and copies that are checked.
#include "shell/utility/search/search.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/pseudo_folders.h"
#include "host/dos/packed_time.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/search/search_line.h"
#include "shell/utility/search/search_state.h"
#include "tests/shell/utility/utility_fixture.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace utility {
namespace {

using harness::Script;
namespace fs = std::filesystem;

TEST(FoundLineTest, NameSizeDateAndTime) {
  // Packs a time with zero seconds, as the list shows only hours and minutes.
  auto at = [](int y, int mo, int d, int h, int mi) { return dos::PackTime({y, mo, d, h, mi, 0}); };
  EXPECT_EQ(FoundLine("GOLF.EXE", 1234, at(1996, 1, 5, 12, 30)),
            "     GOLF.EXE              1234    Jan 05,1996    12:30p");
  // Midnight is written with hour 0, not 12, while noon stays 12 and 13:05 becomes 1:05p. The time
  // starts at offset 50 and the date at 35.
  EXPECT_EQ(FoundLine("A.BAT", 0, at(1996, 1, 5, 0, 15)).substr(50), " 0:15a");
  EXPECT_EQ(FoundLine("A.BAT", 0, at(1996, 1, 5, 13, 5)).substr(50), " 1:05p");
  EXPECT_EQ(FoundLine("A.BAT", 0, at(2024, 12, 31, 11, 59)).substr(35), "Dec 31,2024    11:59a");
  // Sizes are never cut: 123,456,789 lists whole.
  EXPECT_EQ(FoundLine("BIG.DAT", 123456789, at(1996, 1, 5, 0, 0)).substr(18, 13), "    123456789");
  // Sizes are right-aligned in the 13 columns from offset 18. Fourteen digits do not fit, so the
  // field grows by one instead of losing a digit.
  EXPECT_EQ(FoundLine("HUGE.DAT", 12345678901234LL, at(1996, 1, 5, 0, 0)).substr(18, 14),
            "12345678901234");
  // The closing backslash is dropped, except for a root, where C: alone would mean the drive's
  // current folder.
  EXPECT_EQ(FoundHeading("C:\\GAMES\\"), "C:\\GAMES");
  EXPECT_EQ(FoundHeading("C:\\"), "C:\\");
}

class Search : public UtilityTest {
 protected:
  // Whether the dialog ended is not passed on; the tests judge by the screen and the files.
  void Run(void (*dialog)(char), const Script& keys, char drive = 'C') {
    RunScripted(keys, [&] { dialog(drive); });
  }
  // The text rows of the screen, from row 4 to 23 (the list's page).
  std::vector<std::string> ListRows() {
    std::vector<std::string> rows;
    for (int r = 4; r <= 23; ++r) rows.push_back(harness::Row(r).substr(0, 60));
    return rows;
  }
  void MapDrive(char letter, const std::string& folder) {
    // The map is replaced as a whole, so C must be named again or the sandbox would be lost. A
    // second call also drops the letter added by the first.
    std::string map = "C=" + sb_.Root() + ";" + letter + "=" + folder;
    setenv("TAMBRIL_DRIVES", map.c_str(), 1);
    // The variable alone is not enough: the drives have to be read again for the new letter to
    // count.
    dos::ReloadDrives();
  }
};

TEST_F(Search, ListsEveryMatchUnderItsFolderWithItsFullSize) {
  sb_.Write("A.BAT", "@echo a\r\n");
  sb_.Write("GAMES/GO.BAT", "go\r\n");
  sb_.Write("GAMES/README.TXT", "no\r\n");
  sb_.Write("GAMES/SUB/X.BAT", "");
  // Growing the empty file gives it a large size without writing 150 MB of data.
  fs::resize_file(sb_.Host("GAMES/SUB/X.BAT"), 150 * 1024 * 1024);
  // The first Enter accepts the offered drive; the pattern then replaces the text offered in the
  // second field.
  Run(LocateFile, Script().Keys("\r*.bat\r"));
  std::vector<std::string> rows = ListRows();
  // rows[0] is screen row 4, so rows[n] is row 4 + n. Each folder heading has a blank row before
  // and after it.
  EXPECT_EQ(rows[0].substr(0, 3), "   ");
  EXPECT_EQ(rows[1].substr(0, 4), "C:\\ ");
  EXPECT_EQ(rows[3].substr(0, 31), "     A.BAT                    9");
  EXPECT_EQ(rows[5].substr(0, 9), "C:\\GAMES ");
  EXPECT_EQ(rows[7].substr(0, 31), "     GO.BAT                   4");
  EXPECT_EQ(rows[9].substr(0, 13), "C:\\GAMES\\SUB ");
  EXPECT_EQ(rows[11].substr(0, 31), "     X.BAT            157286400");
  // 9 + 4 + 157,286,400 bytes; README.TXT does not match and adds nothing.
  EXPECT_EQ(harness::Text(42, 25, 38), "Found: 3   Size: 157,286,413 Bytes    ");
  EXPECT_NE(harness::Row(3).find("  Files Matching C:\\*.BAT  "), std::string::npos);
  Run(LocateFile, Script().Keys("\r*.bat\r").Ticks(1).Key(tui::kKeyEsc));  // after the walk
  EXPECT_FALSE(sb_.Exists("TAMBRIL/TAMBRIL.TMP")) << "a listing leaves nothing" << harness::Dump();
}

TEST_F(Search, AFileOfManyGigabytesShowsItsSize) {
  sb_.Write("DISK.IMG", "");
  // The size is beyond 32 bits, so a total or a column kept in 32 bits would show a wrong number.
  // The LL also keeps this product from overflowing int.
  fs::resize_file(sb_.Host("DISK.IMG"), 5LL * 1024 * 1024 * 1024);
  Run(LocateFile, Script().Keys("\r*.img\r"));
  EXPECT_EQ(harness::Text(1, 7, 31), "     DISK.IMG        5368709120");
  EXPECT_EQ(harness::Text(42, 25, 36), "Found: 1   Size: 5,368,709,120 Bytes");
}

TEST_F(Search, SaysWhatWentWrong) {
  struct Case {
    const char* what;
    Script keys;
    const char* message;
    uint8_t attr;
  } cases[] = {
      {"nothing matches", Script().Keys("\r*.xyz\r"), "*.XYZ Not Found", 0x70},
      {"no such folder", Script().Keys("\r\\nosuch\\*.*\r"), "No such directory C:\\NOSUCH\\*.*",
       0x4F},
      {"no diskette in A:", Script().Keys("a\r*.*\r"), "Error Reading Drive A:", 0x4F},
      {"an empty drive root is nothing found", Script().Keys("e\r*.*\r"), "*.* Not Found", 0x70},
  };
  // A root without entries must read as nothing found, unlike drive A:, which cannot be read at
  // all.
  sb_.MakeDir("EMPTY");
  MapDrive('E', sb_.Host("EMPTY"));
  for (const Case& c : cases) {
    Run(LocateFile, c.keys);
    std::string row = harness::Row(12);
    size_t at = row.find(c.message);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << harness::Dump();
    // find counts from 0 and screen columns from 1, hence the + 1. Plain results are black on
    // grey, errors white on red.
    EXPECT_EQ(harness::Attr(static_cast<int>(at) + 1, 12), c.attr) << c.what;
    EXPECT_EQ(harness::Beeps().back().freq, 2000) << c.what;
  }
}

TEST_F(Search, EscInAFieldClosesTheDialog) {
  tui::WriteAt(20, 12, 7, 0, "under it");
  Run(LocateFile, Script().Key(tui::kKeyEsc));
  EXPECT_EQ(harness::Text(20, 12, 8), "under it");
  // Enter moves on to the second field, so the Esc is tested there as well as in the first.
  Run(SearchAndCopy, Script().Keys("\r").Key(tui::kKeyEsc));
  EXPECT_EQ(harness::Text(20, 12, 8), "under it");
}

TEST_F(Search, AWriteErrorOnTheListStopsTheWalkAndLeavesNoFile) {
  // At the 56 characters FoundLine makes for each file, 2000 matches come to 112,000 bytes, far
  // above the limit of 32,768 set below.
  for (int i = 0; i < 2000; ++i) sb_.Write("MANY/F" + std::to_string(i) + ".DAT", "");
  // Files may grow no larger than 32 KB in this process: the list cannot be
  // written whole.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, because an ordinary process could not raise a lowered hard
  // limit again.
  small.rlim_cur = 32 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  Run(LocateFile, Script().Keys("\r*.dat\r"));
  // Restored before the checks, so that the limit does not reach the later tests or the files they
  // write.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_NE(harness::Row(12).find("The Disk is full!! TAMBRIL.TMP Deleted"), std::string::npos)
      << harness::Dump();
  EXPECT_FALSE(sb_.Exists("TAMBRIL/TAMBRIL.TMP"));
}

TEST_F(Search, EscStopsAWalkOfTheWholeHost) {
  MapDrive('Z', "/");
  Run(LocateFile, Script().Keys("z\r*.*\r").Key(tui::kKeyEsc));
  // How far the walk gets before it sees the Esc depends on the host, so a stopped list and a
  // stopped search without matches are both right.
  bool stoppedList = harness::Row(3).find("(search stopped)") != std::string::npos;
  bool stoppedEmpty = harness::Row(12).find("Search Stopped, Nothing Found") != std::string::npos;
  EXPECT_TRUE(stoppedList || stoppedEmpty) << harness::Dump();
}

// Esc while the folders below are being read ahead: the walk stops at its
// next look at the keyboard (its first match), the readers are joined, and
// what was found so far is shown.
TEST_F(Search, EscStopsAWalkWhoseFoldersAreReadAhead) {
  // i % 20 spreads the files over D0 to D19 with ten subfolders each: D0 gets S0, S20 and so on up
  // to S180.
  for (int i = 0; i < 200; ++i) {
    sb_.Write("TREE/D" + std::to_string(i % 20) + "/S" + std::to_string(i) + "/F.BAT", "f\r\n");
  }
  Run(LocateFile, Script().Keys("\r\\tree\\*.bat\r").Key(tui::kKeyEsc));
  EXPECT_NE(harness::Row(3).find("(search stopped)"), std::string::npos) << harness::Dump();
  EXPECT_EQ(harness::Text(42, 25, 8), "Found: 1");
  // Folders read ahead must not change the order of the list: the single match shown is the first
  // in walking order, not the first one read.
  EXPECT_EQ(harness::Text(1, 5, 14), "C:\\TREE\\D0\\S0 ");
}

TEST_F(Search, PseudoFileSystemsAreNoPlaceToSearch) {
  MapDrive('Z', "/");
  EXPECT_TRUE(dos::IsPseudoFolder("Z:\\PROC"));
  // A closing backslash makes no difference to the answer.
  EXPECT_TRUE(dos::IsPseudoFolder("Z:\\SYS\\"));
  EXPECT_TRUE(dos::IsPseudoFolder("Z:\\DEV"));
  EXPECT_FALSE(dos::IsPseudoFolder("Z:\\TMP"));
  EXPECT_FALSE(dos::IsPseudoFolder("C:\\TAMBRIL"));
}

// Three matches in SRC meet three states of the target: A.TXT is absent, B.TXT is there with other
// content, and C.TXT is there as a folder.
class SearchCopy : public Search {
 protected:
  void SetUp() override {
    Search::SetUp();
    sb_.Write("SRC/A.TXT", "aaa");
    sb_.Write("SRC/B.TXT", "new b");
    sb_.Write("SRC/SUB/C.TXT", "ccc");
    sb_.Write("my files/D.TXT", "dd");
    sb_.Write("DEST/B.TXT", "old b");
    sb_.MakeDir("DEST/C.TXT");
    // Copies go to the current folder, so this decides the target. It comes after the base SetUp
    // and after DEST has been made.
    dos::ChangeDirAndDrive("C:\\DEST");
  }
};

TEST_F(SearchCopy, CopiesTheMatchesAndLeavesWhatIsThere) {
  // The pattern has no folder of its own for C.TXT, which is found in SUB; copies of all matches
  // are meant for DEST itself.
  Run(SearchAndCopy, Script().Keys("\r\\src\\*.txt\r"));
  EXPECT_EQ(sb_.Read("DEST/A.TXT"), "aaa");
  EXPECT_EQ(sb_.Read("DEST/B.TXT"), "old b");  // never overwritten
  EXPECT_TRUE(fs::is_directory(sb_.Host("DEST/C.TXT")));
  EXPECT_EQ(harness::Row(12).find("Copying"), std::string::npos) << "no message";
  // A folder the user names by its host name: the copy names it by DOS names.
  Run(SearchAndCopy, Script().Keys("\r\\my files\\*.txt\r"));
  EXPECT_EQ(sb_.Read("DEST/D.TXT"), "dd");
}

TEST_F(SearchCopy, CountsTheCopiesThatDidNotArrive) {
  // true accepts any arguments and reports success without copying, so the failure can only be
  // noticed by looking for the copy.
  fs::create_symlink("/bin/true", sb_.Host("NOCOPY.COM"));
  setenv("COMSPEC", "C:\\NOCOPY.COM", 1);  // an interpreter that copies nothing
  Run(SearchAndCopy, Script().Keys("\r\\src\\*.txt\r"));
  EXPECT_NE(harness::Row(12).find("Copying Failed!!"), std::string::npos) << harness::Dump();
  // All three matches are counted, but B.TXT and C.TXT already have their names taken in DEST and
  // are no failures; only A.TXT did not arrive.
  EXPECT_NE(harness::Row(13).find("1 of 3 files could not be copied."), std::string::npos);
  EXPECT_FALSE(sb_.Exists("DEST/A.TXT"));
}

}  // namespace
}  // namespace utility
