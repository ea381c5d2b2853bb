// The archivers run exactly as the shell runs them: through the command
// interpreter with "/c " + the command line, output sent to NUL, the shell
// looking only at the files that appear, change or vanish.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tools/archivers/archiver_fixture.h"

#ifdef COMMAND_PROGRAM

namespace archivers_test {
namespace {

class ShellLines : public ArchiverTest {
 protected:
  RunResult Cmd(const std::string& line, const std::string& folder) {
    return Run("command", {"/c", line}, folder);
  }
};

TEST_F(ShellLines, RunZipUnpacksAndPacksTheProgramBack) {
  MakeProgramTree("GAMES/GOLF", true);
  Tree program = Snapshot(Host("GAMES/GOLF"));
  // Packed back at the next start of the shell (and so made in the first place).
  RunResult r = Cmd("pkzip -es -u -m -rp GOLF C:\\GAMES\\GOLF\\*.*>NUL", "C:\\GAMES");
  EXPECT_EQ(r.out, "");
  ASSERT_TRUE(Exists("GAMES/GOLF.ZIP"));
  EXPECT_TRUE(Snapshot(Host("GAMES/GOLF")).empty());
  // Unpacked for the run.
  Cmd("pkunzip -o -d -Jrhs GOLF C:\\GAMES\\GOLF>NUL", "C:\\GAMES");
  EXPECT_EQ(Snapshot(Host("GAMES/GOLF")), program) << Describe(Snapshot(Host("GAMES/GOLF")));
  // Unpacking into a missing folder makes it.
  Cmd("pkzip -es -u -m -rp GOLF C:\\GAMES\\GOLF\\*.*>NUL", "C:\\GAMES");
  ASSERT_EQ(rmdir(Host("GAMES/GOLF").c_str()), 0);
  Cmd("pkunzip -o -d -Jrhs GOLF C:\\GAMES\\GOLF>NUL", "C:\\GAMES");
  EXPECT_EQ(Snapshot(Host("GAMES/GOLF")), program);
}

TEST_F(ShellLines, RunArjUnpacksAndPacksTheProgramBack) {
  MakeProgramTree("GAMES/GOLF", false);
  Tree program = Snapshot(Host("GAMES/GOLF"));
  RunResult r = Cmd("arj m -a1 -u -r -m4 C:\\GAMES\\GOLF>NUL", "C:\\GAMES\\GOLF");
  EXPECT_EQ(r.out, "");
  ASSERT_TRUE(Exists("GAMES/GOLF.ARJ"));
  ASSERT_EQ(rmdir(Host("GAMES/GOLF").c_str()), 0);  // "remove the unpack directory"
  Cmd("arj x -y -he1 GOLF C:\\GAMES\\GOLF\\>NUL", "C:\\GAMES");
  EXPECT_EQ(Snapshot(Host("GAMES/GOLF")), program) << Describe(Snapshot(Host("GAMES/GOLF")));
}

// The file manager's lines: making archives of a tree and of marked files,
// listing them, unpacking one member and all of them.
TEST_F(ShellLines, FileManagerLinesLeaveTheFilesTheShellLooksFor) {
  MakeProgramTree("X/GAMES", false);
  Write("X/A.TXT", "a");
  Write("X/B.TXT", "b");
  Write("X/README.TXT", "read me");
  MakeFolder("TAMBRIL/$$$$");
  MakeFolder("ZOUT");
  MakeFolder("AOUT");
  struct Step {
    const char* line;
    const char* folder;
    const char* produces;  // a file that must exist afterwards
  } steps[] = {
      {"pkzip -u -es -rp GAMES C:\\X\\GAMES\\*.*>NUL", "C:\\X", "X/GAMES.ZIP"},
      {"arj a -r -u -m4 C:\\X\\GAMES>NUL", "C:\\X\\GAMES", "X/GAMES.ARJ"},
      {"pkzip -u -es BACKUP.ZIP A.TXT B.TXT>NUL", "C:\\X", "X/BACKUP.ZIP"},
      {"pkzip  BACKUP.ZIP README.TXT>NUL", "C:\\X", "X/BACKUP.ZIP"},
      {"arj a -m4 BACKUP.ARJ A.TXT B.TXT>NUL", "C:\\X", "X/BACKUP.ARJ"},
      {"arj A BACKUP.ARJ README.TXT>NUL", "C:\\X", "X/BACKUP.ARJ"},
      {"pkunzip -@zip.tmp C:\\X\\GAMES.ZIP> NUL", "C:\\TAMBRIL\\$$$$", "TAMBRIL/$$$$/ZIP.TMP"},
      {"pkunzip -o C:\\X\\GAMES GOLF.EXE>NUL", "C:\\TAMBRIL\\$$$$", "TAMBRIL/$$$$/GOLF.EXE"},
      {"arj e C:\\X\\GAMES README>NUL", "C:\\TAMBRIL\\$$$$", "TAMBRIL/$$$$/README"},
      {"pkunzip -d -o C:\\X\\BACKUP.ZIP>NUL", "C:\\ZOUT", "ZOUT/README.TXT"},
      {"pkunzip -d -o C:\\X\\GAMES.ZIP>NUL", "C:\\ZOUT", "ZOUT/levels/world 1/level1.map"},
      {"arj x -y C:\\X\\GAMES.ARJ>NUL", "C:\\AOUT", "AOUT/levels/world 1/level1.map"},
      {"arj x -y C:\\X\\BACKUP.ARJ>NUL", "C:\\AOUT", "AOUT/README.TXT"},
  };
  for (const Step& s : steps) {
    RunResult r = Cmd(s.line, s.folder);
    EXPECT_EQ(r.out, "") << s.line;
    EXPECT_TRUE(Exists(s.produces)) << s.line;
  }
  EXPECT_EQ(Read("ZOUT/A.TXT"), "a");
  EXPECT_EQ(Read("AOUT/B.TXT"), "b");
  // "arj l -he1 ARCHIVE> zip.tmp" leaves the listing in the work folder
  // (DOS names new files in upper case).
  Cmd("arj l -he1 C:\\X\\GAMES.ARJ> zip.tmp", "C:\\TAMBRIL\\$$$$");
  std::string listing = Read("TAMBRIL/$$$$/ZIP.TMP");
  EXPECT_NE(listing.find("------------"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\nGOLF.EXE "), std::string::npos) << listing;
}

// A listing sent onto a full disk fails, and says so.
TEST_F(ShellLines, AListingOntoAFullDiskFails) {
  Write("X/A.TXT", "a");
  ASSERT_EQ(Run("arj", {"a", "C:\\X\\A", "A.TXT"}, "C:\\X").exitCode, 0);
  ASSERT_EQ(Run("pkzip", {"C:\\X\\A", "A.TXT"}, "C:\\X").exitCode, 0);
  MakeFolder("WORK");
  ASSERT_EQ(symlink("/dev/full", Host("WORK/ZIP.TMP").c_str()), 0);
  RunResult arj = Cmd("arj l -he1 C:\\X\\A.ARJ> zip.tmp", "C:\\WORK");
  EXPECT_EQ(arj.exitCode, 5) << arj.out;
  EXPECT_NE(arj.out.find("ARJ: Insufficient disk space"), std::string::npos) << arj.out;
  RunResult zip = Cmd("pkunzip -v C:\\X\\A.ZIP> zip.tmp", "C:\\WORK");
  EXPECT_EQ(zip.exitCode, 4) << zip.out;
  EXPECT_NE(zip.out.find("PKUNZIP: Insufficient disk space"), std::string::npos) << zip.out;
}

}  // namespace
}  // namespace archivers_test

#endif
