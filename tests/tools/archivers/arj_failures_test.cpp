// The ARJ adapter when things go wrong: a full disk, a write-protected
// drive, an arj that never finishes, and what its messages show.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "host/dos/drive/drives.h"
#include "tests/tools/archivers/archiver_fixture.h"
#include "tests/tools/archivers/crafted_archives.h"

namespace archivers_test {
namespace {

using ArjFailuresTest = ArchiverTest;

std::string BigText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::to_string(i * 7919 % 100003) + " of the course\n";
  return text;
}

// A member that does not fit on the disk leaves the file it would have
// replaced as it was.
TEST_F(ArjFailuresTest, FullDiskKeepsTheOldFile) {
  std::string big = BigText(200000);
  Write("SRC/BIG.TXT", big);
  Write("SRC/SMALL.TXT", "small and new");
  ASSERT_EQ(Run("arj", {"a", "C:\\NEW", "BIG.TXT", "SMALL.TXT"}, "C:\\SRC").exitCode, 0);
  Write("OUT/BIG.TXT", "the user's old big file");
  Write("OUT/SMALL.TXT", "the user's old small file");
  Tree before = Snapshot(Host("OUT"));
  RunResult r = Run("arj", {"x", "-y", "C:\\NEW"}, "C:\\OUT", {static_cast<long>(big.size() / 2)});
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(Snapshot(Host("OUT")), before) << Describe(Snapshot(Host("OUT")));
  EXPECT_TRUE(Leftovers().empty());
  // With room, both are replaced.
  r = Run("arj", {"x", "-y", "C:\\NEW"}, "C:\\OUT");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Read("OUT/BIG.TXT"), big);
  EXPECT_EQ(Read("OUT/SMALL.TXT"), "small and new");
}

// "arj m" packs files of a write-protected drive into an archive on another
// drive, and leaves them where they are, as PKZIP does.
TEST_F(ArjFailuresTest, MoveFromAWriteProtectedDriveRemovesNothing) {
  std::string ro = root_ + "/ro";
  ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
  std::ofstream(ro + "/A.TXT") << "a";
  ASSERT_EQ(mkdir((ro + "/SUB").c_str(), 0755), 0);
  std::ofstream(ro + "/SUB/B.TXT") << "b";
  chmod((ro + "/SUB").c_str(), 0555);
  chmod(ro.c_str(), 0555);
  setenv("TAMBRIL_DRIVES", ("C=" + Host("") + ";D=" + ro).c_str(), 1);
  dos::ReloadDrives();
  RunResult r = Run("arj", {"m", "-a1", "-u", "-r", "-m4", "C:\\BACKUP"}, "D:\\");
  RunResult z = Run("pkzip", {"-es", "-u", "-m", "-rp", "C:\\BACKUP", "D:\\*.*"}, "C:\\");
  chmod((ro + "/SUB").c_str(), 0755);
  chmod(ro.c_str(), 0755);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Not removed: A.TXT: write protected"), std::string::npos) << r.out;
  EXPECT_EQ(z.exitCode, 1) << z.out;
  EXPECT_NE(z.out.find("write protected"), std::string::npos) << z.out;
  struct stat st;
  EXPECT_EQ(stat((ro + "/A.TXT").c_str(), &st), 0);
  EXPECT_EQ(stat((ro + "/SUB/B.TXT").c_str(), &st), 0);
  EXPECT_TRUE(Exists("BACKUP.ARJ"));
}

// An arj that keeps the processor busy and makes no progress is ended, with
// a message, and nothing changes.
TEST_F(ArjFailuresTest, AnArjThatMakesNoProgressIsEnded) {
  Write("SRC/A.TXT", "a");
  ASSERT_EQ(Run("arj", {"a", "C:\\GOOD", "A.TXT"}, "C:\\SRC").exitCode, 0);
  Write("SPIN", "#!/bin/sh\nwhile :; do :; done\n");
  chmod(Host("SPIN").c_str(), 0755);
  setenv("TAMBRIL_ARJ", Host("SPIN").c_str(), 1);
  MakeFolder("OUT");
  RunResult r = Run("arj", {"x", "-y", "C:\\GOOD"}, "C:\\OUT");
  unsetenv("TAMBRIL_ARJ");
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("made no progress"), std::string::npos) << r.out;
  EXPECT_TRUE(Snapshot(Host("OUT")).empty());
}

// Every message names DOS paths: the archive, the target, arj's own lines
// about its private folders and work copies.
TEST_F(ArjFailuresTest, MessagesNameDosPathsOnly) {
  MakeProgramTree("GAMES/GOLF", false);
  std::vector<RunResult> runs;
  runs.push_back(Run("arj", {"a", "-r", "C:\\GAMES\\GOLF"}, "C:\\GAMES\\GOLF"));
  runs.push_back(Run("arj", {"x", "-y", "C:\\GAMES\\GOLF", "C:\\OUT\\"}));
  runs.push_back(Run("arj", {"e", "C:\\GAMES\\GOLF", "GOLF.EXE"}, "C:\\OUT"));
  runs.push_back(Run("arj", {"l", "C:\\GAMES\\GOLF"}));
  runs.push_back(Run("arj", {"t", "C:\\GAMES\\GOLF"}));
  runs.push_back(Run("arj", {"m", "-a1", "-u", "-r", "-m4", "C:\\GAMES\\GOLF"}, "C:\\GAMES\\GOLF"));
  WriteBytes(Host("BAD.ZIP"), "PK\x03\x04 and nothing more");
  runs.push_back(Run("pkunzip", {"-o", "C:\\BAD", "C:\\OUT"}));
  Write("FILE", "a file where a folder should be");
  runs.push_back(Run("pkunzip", {"-o", "-d", "C:\\GAMES\\GOLF.ARJ", "C:\\FILE\\SUB"}));
  for (const RunResult& r : runs) {
    EXPECT_EQ(r.out.find(root_), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(".tambril-"), std::string::npos) << r.out;
  }
  EXPECT_NE(runs[1].out.find("C:\\OUT\\GOLF.EXE"), std::string::npos) << runs[1].out;
}

}  // namespace
}  // namespace archivers_test
