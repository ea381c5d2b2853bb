// PKZIP and PKUNZIP as the shell runs them, on real files of a temporary
// drive: the archived program's round trip, the listing file, updates and
// plain adds, and what a failing write leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"

namespace archivers_test {
namespace {

using ZipToolsTest = ArchiverTest;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// The shell's packing and unpacking of an archived program: every file goes
// into the archive and off the disk, and comes back byte for byte with its
// folders, dates, permissions and long host names.
TEST_F(ZipToolsTest, ArchivedProgramComesBackByteForByte) {
  MakeProgramTree("GAMES/GOLF", true);
  Tree before = Snapshot(Host("GAMES/GOLF"));
  RunResult pack =
      Run("pkzip", {"-es", "-u", "-m", "-rp", "GOLF", "C:\\GAMES\\GOLF\\*.*"}, "C:\\GAMES");
  ASSERT_EQ(pack.exitCode, 0) << pack.out;
  EXPECT_TRUE(Exists("GAMES/GOLF.ZIP"));
  EXPECT_TRUE(Snapshot(Host("GAMES/GOLF")).empty()) << Describe(Snapshot(Host("GAMES/GOLF")));
  ASSERT_EQ(rmdir(Host("GAMES/GOLF").c_str()), 0);

  RunResult unpack = Run("pkunzip", {"-o", "-d", "-Jrhs", "GOLF", "C:\\GAMES\\GOLF"}, "C:\\GAMES");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.out;
  Tree after = Snapshot(Host("GAMES/GOLF"));
  EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "after:\n" << Describe(after);

  // The program ran and changed its files: the next pack takes the changes
  // and removes everything again, unchanged files included.
  Write("GAMES/GOLF/saves/game1.sav", "saved", Date(2004, 4, 4, 4, 4, 5));
  Write("GAMES/GOLF/Course Data 2024.dat", "rewritten", Date(2005, 5, 5, 5, 5, 5));
  Tree changed = Snapshot(Host("GAMES/GOLF"));
  pack = Run("pkzip", {"-es", "-u", "-m", "-rp", "GOLF", "C:\\GAMES\\GOLF\\*.*"}, "C:\\GAMES");
  ASSERT_EQ(pack.exitCode, 0) << pack.out;
  EXPECT_TRUE(Snapshot(Host("GAMES/GOLF")).empty()) << Describe(Snapshot(Host("GAMES/GOLF")));
  unpack = Run("pkunzip", {"-o", "-d", "-Jrhs", "GOLF", "C:\\GAMES\\GOLF"}, "C:\\GAMES");
  ASSERT_EQ(unpack.exitCode, 0) << unpack.out;
  after = Snapshot(Host("GAMES/GOLF"));
  changed.erase("saves");  // its date changed when game1.sav was written
  after.erase("saves");
  EXPECT_EQ(after, changed) << Describe(after);
  EXPECT_TRUE(Leftovers().empty());
}

// A file whose member is newer is not "new or newer": -u leaves the member,
// and -m must not remove a file the archive does not hold.
TEST_F(ZipToolsTest, MoveKeepsAFileTheArchiveDoesNotHold) {
  Write("GAMES/GOLF/SCORE.DAT", "new scores", Date(2010, 1, 1, 0, 0, 0));
  ASSERT_EQ(Run("pkzip", {"-rp", "GOLF", "C:\\GAMES\\GOLF\\*.*"}, "C:\\GAMES").exitCode, 0);
  Write("GAMES/GOLF/SCORE.DAT", "old scores", Date(2000, 1, 1, 0, 0, 0));
  RunResult r =
      Run("pkzip", {"-es", "-u", "-m", "-rp", "GOLF", "C:\\GAMES\\GOLF\\*.*"}, "C:\\GAMES");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Not removed"), std::string::npos) << r.out;
  EXPECT_EQ(Read("GAMES/GOLF/SCORE.DAT"), "old scores");
}

TEST_F(ZipToolsTest, ListingFileNamesMembersAsTheShellReadsThem) {
  MakeProgramTree("SRC", false);
  MakeFolder("X");
  ASSERT_EQ(Run("pkzip", {"-rp", "C:\\X\\GAMES", "C:\\SRC\\*.*"}, "C:\\").exitCode, 0);
  MakeFolder("TAMBRIL/$$$$");
  RunResult r = Run("pkunzip", {"-@zip.tmp", "C:\\X\\GAMES.ZIP"}, "C:\\TAMBRIL\\$$$$");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> lines = Lines(Read("TAMBRIL/$$$$/ZIP.TMP"));
  std::vector<std::string> top;
  for (const std::string& line : lines) {
    if (line.find('/') == std::string::npos) top.push_back(line);
  }
  std::sort(top.begin(), top.end());
  ASSERT_EQ(top.size(), 2u) << Read("TAMBRIL/$$$$/ZIP.TMP");
  EXPECT_EQ(top[1], "GOLF.EXE");
  EXPECT_LE(top[0].size(), 12u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LEVELS/README"), 1);
  // Nothing but the list was written.
  EXPECT_EQ(Snapshot(Host("TAMBRIL/$$$$")).size(), 1u);

  // A listed name unpacks that member into the current folder.
  r = Run("pkunzip", {"-o", "C:\\X\\GAMES", top[0]}, "C:\\TAMBRIL\\$$$$");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Read("TAMBRIL/$$$$/Course Data 2024.dat"), Read("SRC/Course Data 2024.dat"));
}

TEST_F(ZipToolsTest, PlainAddUpdateAndFreshen) {
  Write("W/A.TXT", "a1", Date(2000, 1, 1, 0, 0, 0));
  Write("W/B.TXT", "b1", Date(2000, 1, 1, 0, 0, 0));
  ASSERT_EQ(Run("pkzip", {"BACKUP", "A.TXT"}, "C:\\W").exitCode, 0);
  ASSERT_EQ(Run("pkzip", {"-u", "-es", "BACKUP.ZIP", "A.TXT", "B.TXT"}, "C:\\W").exitCode, 0);
  Write("W/A.TXT", "a2", Date(2001, 1, 1, 0, 0, 0));
  Write("W/C.TXT", "c1", Date(2001, 1, 1, 0, 0, 0));
  RunResult fresh = Run("pkzip", {"-f", "BACKUP", "A.TXT", "C.TXT"}, "C:\\W");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.out;
  MakeFolder("OUT");
  ASSERT_EQ(Run("pkunzip", {"-o", "C:\\W\\BACKUP.ZIP"}, "C:\\OUT").exitCode, 0);
  EXPECT_EQ(Read("OUT/A.TXT"), "a2");
  EXPECT_EQ(Read("OUT/B.TXT"), "b1");
  EXPECT_FALSE(Exists("OUT/C.TXT"));  // freshen adds nothing new
  // Without -o an existing file is left as it is.
  Write("OUT/B.TXT", "mine");
  RunResult keep = Run("pkunzip", {"C:\\W\\BACKUP.ZIP"}, "C:\\OUT");
  EXPECT_EQ(keep.exitCode, 1) << keep.out;
  EXPECT_EQ(Read("OUT/B.TXT"), "mine");
}

// A write that fails half way (here: a file size limit, as a full disk
// would) leaves the old archive in place and no temporary file.
TEST_F(ZipToolsTest, FailedWriteLeavesTheOldArchive) {
  Write("W/SMALL.TXT", "small");
  ASSERT_EQ(Run("pkzip", {"OLD", "SMALL.TXT"}, "C:\\W").exitCode, 0);
  std::string old = ReadBytes(Host("W/OLD.ZIP"));
  std::string big;
  for (int i = 0; i < 200000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  Write("W/BIG.TXT", big);
  RunResult r = Run("pkzip", {"OLD", "BIG.TXT"}, "C:\\W", {static_cast<long>(old.size()) + 4096});
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_EQ(ReadBytes(Host("W/OLD.ZIP")), old);
  EXPECT_TRUE(Leftovers().empty());

  // The same for unpacking: nothing half-written appears in the target.
  ASSERT_EQ(Run("pkzip", {"NEW", "BIG.TXT", "SMALL.TXT"}, "C:\\W").exitCode, 0);
  MakeFolder("OUT");
  r = Run("pkunzip", {"-o", "C:\\W\\NEW"}, "C:\\OUT", {4096});
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_TRUE(Snapshot(Host("OUT")).empty()) << Describe(Snapshot(Host("OUT")));
}

// Killed at any moment, PKZIP leaves the old archive or the whole new one,
// and no temporary file.
TEST_F(ZipToolsTest, KilledRunLeavesTheOldArchiveOrTheNewOne) {
  Write("W/SMALL.TXT", "small");
  ASSERT_EQ(Run("pkzip", {"OLD", "SMALL.TXT"}, "C:\\W").exitCode, 0);
  std::string old = ReadBytes(Host("W/OLD.ZIP"));
  std::string big;
  for (long long i = 0; i < 3000000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  Write("W/BIG.TXT", big);
  for (int delay : {0, 20, 60, 150}) {
    RunResult r = RunKilled("pkzip", {"-ex", "OLD", "BIG.TXT"}, "C:\\W", delay);
    std::string now = ReadBytes(Host("W/OLD.ZIP"));
    if (now != old) {
      EXPECT_EQ(r.exitCode, 0) << delay;
      EXPECT_EQ(Run("/usr/bin/unzip", {"-tq", Host("W/OLD.ZIP")}).exitCode, 0) << delay;
      WriteBytes(Host("W/OLD.ZIP"), old);
    }
    EXPECT_TRUE(Leftovers().empty()) << delay;
  }
}

TEST_F(ZipToolsTest, WriteProtectedDriveIsRefused) {
  Write("W/A.TXT", "a");
  ASSERT_EQ(Run("pkzip", {"OLD", "A.TXT"}, "C:\\W").exitCode, 0);
  std::string old = ReadBytes(Host("W/OLD.ZIP"));
  ASSERT_EQ(chmod(Host("").c_str(), 0555), 0);
  RunResult r = Run("pkzip", {"-m", "OLD", "A.TXT"}, "C:\\W");
  chmod(Host("").c_str(), 0755);
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_NE(r.out.find("Write protect"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(Host("W/OLD.ZIP")), old);
  EXPECT_TRUE(Exists("W/A.TXT"));
}

}  // namespace
}  // namespace archivers_test
