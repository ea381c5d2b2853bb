// XCOPY, MOVE, COPY and DELTREE on real files: what they keep of a file, that
// a failure or Ctrl-C never leaves a half-written file, that MOVE deletes a
// source only once its target is whole, that DELTREE never follows a link,
// and that names are only names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/names.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

namespace fs = std::filesystem;

class CopySafetyTest : public CommandTest {
 protected:
  void TearDown() override {
    if (!ramFolder_.empty()) fs::remove_all(ramFolder_);
    CommandTest::TearDown();
  }

  // The temporary files of copies found anywhere below the fixture.
  std::vector<std::string> LeftOvers() const {
    std::vector<std::string> found;
    for (const std::string& root : {root_, ramFolder_}) {
      if (root.empty()) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename().string().rfind(".tambril-", 0) == 0)
          found.push_back(entry.path());
    }
    return found;
  }

  struct stat StatOf(const std::string& relative) const {
    struct stat st {};
    stat(Host(relative).c_str(), &st);
    return st;
  }

  // Drive E: in a folder on another file system (RAM); false when there is
  // none on this machine.
  bool MapRamDrive() {
    char pattern[] = "/dev/shm/tambril-dos-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    ramFolder_ = pattern;
    struct stat ram {
    }, disk{};
    stat(ramFolder_.c_str(), &ram);
    stat(root_.c_str(), &disk);
    if (ram.st_dev == disk.st_dev) return false;
    std::string drives = "C=" + Host("c") + ";D=" + Host("d") + ";E=" + ramFolder_;
    setenv("TAMBRIL_DRIVES", drives.c_str(), 1);
    dos::ReloadDrives();
    return true;
  }

  std::string ramFolder_;
};

TEST_F(CopySafetyTest, XcopyKeepsNamesDatesAndPermissionsButNotReadOnly) {
  MakeFolder("c/SRC/Long folder name/EMPTY");
  Write("c/SRC/Long folder name/Report 1996.txt", "report");
  Write("c/SRC/TOOL", "#!/bin/sh\n");
  chmod(Host("c/SRC/TOOL").c_str(), 0755);
  Write("c/SRC/RO.TXT", "read only");
  chmod(Host("c/SRC/RO.TXT").c_str(), 0444);
  Write("c/SRC/.hidden", "hidden");
  struct timespec times[2] = {{820454400, 0}, {820454400, 0}};  // 1996-01-01
  utimensat(AT_FDCWD, Host("c/SRC/TOOL").c_str(), times, 0);

  RunResult result = Cmd("xcopy C:\\SRC D:\\DST\\ /s");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(Read("d/DST/Long folder name/Report 1996.txt"), "report");
  EXPECT_FALSE(Exists("d/DST/Long folder name/EMPTY"));  // without /E
  EXPECT_FALSE(Exists("d/DST/.hidden"));                 // hidden files stay
  EXPECT_EQ(StatOf("d/DST/TOOL").st_mtime, 820454400);
  EXPECT_EQ(StatOf("d/DST/TOOL").st_mode & 0777, 0755u);
  EXPECT_TRUE(StatOf("d/DST/RO.TXT").st_mode & S_IWUSR);  // read-only is not copied
  EXPECT_TRUE(dos::HostAttr(Host("d/DST/TOOL")) & dos::kAttrArchive);

  EXPECT_EQ(Cmd("xcopy C:\\SRC D:\\ALL\\ /s /e").exitCode, 0);
  EXPECT_TRUE(Exists("d/ALL/Long folder name/EMPTY"));

  // /M copies what has the archive flag and clears it; /A leaves it.
  ASSERT_EQ(dos::SetHostAttr(Host("c/SRC/TOOL"), 0), 0);
  RunResult archived = Cmd("xcopy C:\\SRC\\*.* D:\\ARC\\ /m");
  EXPECT_EQ(archived.out.find("TOOL"), std::string::npos) << archived.out;
  EXPECT_FALSE(dos::HostAttr(Host("c/SRC/RO.TXT")) & dos::kAttrArchive);
  EXPECT_EQ(Cmd("xcopy C:\\SRC\\*.* D:\\ARC\\ /a").exitCode, 1);  // nothing has it now
  // /D:date copies what changed on or after the date.
  RunResult since = Cmd("xcopy C:\\SRC\\*.* D:\\NEW\\ /d:06-01-96");
  EXPECT_EQ(since.out.find("TOOL"), std::string::npos) << since.out;
  EXPECT_NE(since.out.find("RO.TXT"), std::string::npos) << since.out;
  EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(CopySafetyTest, AFullDiskLeavesNoHalfWrittenFile) {
  MakeFolder("c/SRC");
  Write("c/SRC/SMALL.TXT", std::string(1000, 's'));
  Write("c/SRC/BIG.DAT", std::string(3 << 20, 'b'));
  Write("d/BIG.DAT", "the old big file");
  LimitFileSize(1 << 20);

  RunResult xcopy = Cmd("xcopy C:\\SRC\\*.* D:\\OUT\\");
  EXPECT_EQ(xcopy.exitCode, 5) << xcopy.out;
  EXPECT_NE(xcopy.out.find("Insufficient disk space"), std::string::npos) << xcopy.out;
  EXPECT_FALSE(Exists("d/OUT/BIG.DAT"));

  RunResult copy = Cmd("copy C:\\SRC\\BIG.DAT D:\\");
  EXPECT_NE(copy.out.find("Insufficient disk space"), std::string::npos) << copy.out;
  EXPECT_EQ(Read("d/BIG.DAT"), "the old big file");
  EXPECT_TRUE(LeftOvers().empty());

  if (!MapRamDrive()) GTEST_SKIP() << "no second file system for a move between them";
  RunResult move = Cmd("move C:\\SRC\\BIG.DAT E:\\");
  EXPECT_NE(move.out.find("[Insufficient disk space]"), std::string::npos) << move.out;
  EXPECT_EQ(move.exitCode, 1);
  EXPECT_EQ(Read("c/SRC/BIG.DAT").size(), 3u << 20);  // the source stays
  EXPECT_FALSE(fs::exists(ramFolder_ + "/BIG.DAT"));
  EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(CopySafetyTest, MoveBetweenFileSystemsKeepsTheFileWhole) {
  if (!MapRamDrive()) GTEST_SKIP() << "no second file system for a move between them";
  MakeFolder("c/SRC");
  Write("c/SRC/Game save.dat", std::string(100000, 'g'));
  chmod(Host("c/SRC/Game save.dat").c_str(), 0640);
  ASSERT_EQ(dos::SetHostAttr(Host("c/SRC/Game save.dat"), dos::kAttrHidden | dos::kAttrArchive), 0);
  std::string alias = dos::DosNameOf(Host("c/SRC"), "Game save.dat");
  RunResult result = Cmd("move C:\\SRC\\" + alias + " E:\\");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  std::string moved = ramFolder_ + "/Game save.dat";
  struct stat st {};
  ASSERT_EQ(stat(moved.c_str(), &st), 0) << result.out;
  EXPECT_EQ(st.st_size, 100000);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(dos::HostAttr(moved) & dos::kAttrHidden);
  EXPECT_FALSE(Exists("c/SRC/Game save.dat"));
  // A folder does not move to another file system: it stays whole.
  MakeFolder("c/TREE/SUB");
  RunResult folder = Cmd("move C:\\TREE E:\\TREE");
  EXPECT_NE(folder.out.find("[Cannot move a directory to another drive]"), std::string::npos)
      << folder.out;
  EXPECT_TRUE(Exists("c/TREE/SUB"));
}

TEST_F(CopySafetyTest, CtrlCStopsXcopyInABatchWithoutAHalfWrittenFile) {
  MakeFolder("c/SRC");
  Write("c/SRC/A.TXT", "first");
  Write("c/SRC/HUGE.DAT", std::string(96 << 20, 'h'));
  Write("c/SRC/Z.TXT", "last");
  Write("c/T.BAT",
        "@echo off\r\nxcopy C:\\SRC D:\\OUT\\\r\nif errorlevel 2 echo stopped\r\n"
        "echo after\r\n");
  // Ctrl-C comes while a copy is written aside in the target folder.
  auto copying = [this] {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Host("d/OUT"), error))
      if (entry.path().filename().string().rfind(".tambril-copy", 0) == 0) return true;
    return false;
  };
  RunResult stopped = CmdInterruptedWhen("T", "y\r\n", copying);
  EXPECT_NE(stopped.out.find("Terminate batch job (Y/N)? "), std::string::npos) << stopped.out;
  EXPECT_EQ(stopped.out.find("after"), std::string::npos) << stopped.out;
  EXPECT_TRUE(LeftOvers().empty());
  EXPECT_TRUE(!Exists("d/OUT/HUGE.DAT") || Read("d/OUT/HUGE.DAT").size() == (96u << 20));

  // Answered No, the batch file goes on after XCOPY, which says how it ended.
  RunResult resumed = CmdInterruptedWhen("T", "n\r\n", copying);
  EXPECT_NE(resumed.out.find("stopped\r\nafter\r\n"), std::string::npos) << resumed.out;
  EXPECT_TRUE(LeftOvers().empty());
}

// A COPY killed while it writes its file aside cannot remove it; the next
// copy into that folder does, and leaves the file of a running copy alone.
TEST_F(CopySafetyTest, ACopyKilledMidWayLeavesNothingForever) {
  MakeFolder("d/OUT");
  Write("c/HUGE.DAT", std::string(96 << 20, 'h'));
  Write("c/SMALL.TXT", "small");
  auto tempsIn = [this](const std::string& folder) {
    std::vector<std::string> temps;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Host(folder), error))
      if (entry.path().filename().string().rfind(".tambril-copy-", 0) == 0)
        temps.push_back(entry.path().filename());
    return temps;
  };
  // The kill may come after the copy has finished on a fast machine: tried
  // until it comes while the copy writes.
  for (int tries = 0; tries < 5 && tempsIn("d/OUT").empty(); ++tries) {
    fs::remove(Host("d/OUT/HUGE.DAT"));
    CmdKilledWhen("copy C:\\HUGE.DAT D:\\OUT", [&] { return !tempsIn("d/OUT").empty(); });
  }
  ASSERT_EQ(tempsIn("d/OUT").size(), 1u) << "the copy always finished before it was killed";
  EXPECT_FALSE(Exists("d/OUT/HUGE.DAT"));

  EXPECT_EQ(Cmd("copy C:\\SMALL.TXT D:\\OUT").out, "        1 file(s) copied\r\n");
  EXPECT_TRUE(tempsIn("d/OUT").empty());
  EXPECT_EQ(Read("d/OUT/SMALL.TXT"), "small");
}

TEST_F(CopySafetyTest, DeltreeNeverFollowsALink) {
  MakeFolder("c/KEEP/INNER");
  Write("c/KEEP/INNER/PRECIOUS.TXT", "keep me");
  MakeFolder("c/TREE/SUB");
  Write("c/TREE/SUB/A.TXT", "a");
  Write("c/TREE/RO.TXT", "read-only");
  chmod(Host("c/TREE/RO.TXT").c_str(), 0444);
  MakeFolder("c/TREE/LOCKED");
  Write("c/TREE/LOCKED/X.TXT", "x");
  chmod(Host("c/TREE/LOCKED").c_str(), 0555);
  symlink(Host("c/KEEP").c_str(), Host("c/TREE/SUB/LINK").c_str());
  symlink(Host("c/KEEP/INNER/PRECIOUS.TXT").c_str(), Host("c/TREE/FILELINK").c_str());
  symlink(Host("c/KEEP").c_str(), Host("c/ALIAS").c_str());

  EXPECT_EQ(Cmd("deltree /y C:\\TREE").out, "Deleting C:\\TREE...\r\n");
  EXPECT_FALSE(Exists("c/TREE"));
  EXPECT_EQ(Read("c/KEEP/INNER/PRECIOUS.TXT"), "keep me");
  // A link named itself goes; what it points to stays.
  EXPECT_EQ(Cmd("deltree /y C:\\ALIAS").out, "Deleting C:\\ALIAS...\r\n");
  EXPECT_FALSE(Exists("c/ALIAS"));
  EXPECT_EQ(Read("c/KEEP/INNER/PRECIOUS.TXT"), "keep me");
  // The current directory of a drive is not deleted from under it.
  ASSERT_EQ(dos::ChangeDir("C:\\KEEP\\INNER"), 0);
  EXPECT_EQ(Cmd("deltree /y C:\\KEEP").out, "Attempt to remove current directory - C:\\KEEP\r\n");
  EXPECT_TRUE(Exists("c/KEEP/INNER/PRECIOUS.TXT"));
}

TEST_F(CopySafetyTest, NamesAreOnlyNames) {
  const std::vector<std::string> names = {"a;rm -rf x", "it's $HOME.txt", "q\"uote`s`.txt",
                                          "$(touch pwned)"};
  MakeFolder("c/SRC/x");
  Write("c/SRC/x/keep.txt", "keep");
  for (const std::string& name : names) Write("c/SRC/" + name, "data ARJ of " + name);
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\SRC"), 0);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string alias = dos::DosNameOf(Host("c/SRC"), name);
    ASSERT_FALSE(alias.empty());
    EXPECT_NE(Cmd("find \"ARJ\" " + alias).out.find("data ARJ of " + name), std::string::npos);
    EXPECT_EQ(Cmd("xcopy " + alias + " D:\\COPY\\").exitCode, 0);
    EXPECT_EQ(Read("d/COPY/" + name), "data ARJ of " + name);
    EXPECT_EQ(Cmd("attrib +r " + alias).exitCode, 0);
    EXPECT_EQ(Cmd("attrib -r " + alias).exitCode, 0);
    EXPECT_EQ(Cmd("move " + alias + " D:\\").exitCode, 0);
    EXPECT_EQ(Read("d/" + name), "data ARJ of " + name);
    std::string moved = dos::DosNameOf(Host("d"), name);
    EXPECT_EQ(Cmd("deltree /y D:\\" + moved).exitCode, 0);
    EXPECT_FALSE(Exists("d/" + name));
  }
  EXPECT_EQ(Read("c/SRC/x/keep.txt"), "keep");
  EXPECT_FALSE(Exists("c/SRC/pwned"));
  EXPECT_FALSE(Exists("pwned"));
}

}  // namespace
}  // namespace command_test
