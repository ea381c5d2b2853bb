/*
 * Tests the current drive, the current directory of each drive, and making and removing folders on
 * the fixture's drives. The current directories are kept in the shared machine state rather than
 * in the process, so a change made through one call shows up in the others and even in another
 * process. Results are checked as DOS paths and error codes, and against the host folder where the
 * real name matters.
 */
#include "host/dos/dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/dos/attributes.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/machine.h"
#include "host/program.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class DirsTest : public DosTest {};

TEST_F(DirsTest, CurrentDriveAndDirectoryLiveInTheMachine) {
  MakeC("Games");
  MakeC("Games/My Golf");
  // Drive numbers count from A: as 0, so 2 is C: and 4 is E:.
  EXPECT_EQ(dos::GetCurrentDrive(), 2);
  EXPECT_EQ(dos::CurrentPath(), "C:\\");
  // The lookup ignores case, and the path kept afterwards uses upper case and the short alias in
  // place of a long name.
  ASSERT_EQ(dos::ChangeDir("c:\\games\\my golf"), 0);
  std::string alias = dos::ShortAlias("My Golf", 1);
  EXPECT_EQ(dos::CurrentPath(), "C:\\GAMES\\" + alias);
  // The machine holds the directory without drive letter or leading backslash.
  EXPECT_EQ(std::string(host::Machine().currentDir[2]), "GAMES\\" + alias);
  ASSERT_EQ(dos::ChangeDir(".."), 0);
  EXPECT_EQ(dos::CurrentPath(), "C:\\GAMES");
  // Going up three levels from a folder one level deep stops at the root and is no error.
  ASSERT_EQ(dos::ChangeDir("..\\..\\.."), 0);
  EXPECT_EQ(dos::CurrentPath(), "C:\\");
}

TEST_F(DirsTest, ChangeDirKeepsTheDriveChangeDirAndDriveSetsIt) {
  MakeC("SUB");
  EXPECT_EQ(dos::ChangeDir("E:\\"), 0);
  EXPECT_EQ(dos::GetCurrentDrive(), 2);
  EXPECT_EQ(dos::ChangeDirAndDrive("E:\\"), 0);
  EXPECT_EQ(dos::GetCurrentDrive(), 4);
  // E: is current now, yet this sets the directory of C:, which takes effect when C: is selected
  // again below.
  EXPECT_EQ(dos::ChangeDir("C:\\SUB"), 0);
  std::string dir;
  EXPECT_EQ(dos::GetCurrentDir(2, dir), 0);
  EXPECT_EQ(dir, "C:\\SUB");
  EXPECT_EQ(dos::CurrentPath(), "E:\\");
  // A refused drive leaves the current one as it was, so E: is still current after both calls.
  EXPECT_EQ(dos::SetCurrentDrive(dos::DriveIndex('F')), dos::kErrInvalidDrive);
  EXPECT_EQ(dos::SetCurrentDrive(0), dos::kErrDriveNotReady);
  EXPECT_EQ(dos::GetCurrentDrive(), 4);
  EXPECT_EQ(dos::SetCurrentDrive(2), 0);
  EXPECT_EQ(dos::CurrentPath(), "C:\\SUB");
}

TEST_F(DirsTest, ChangeDirErrors) {
  WriteC("FILE.TXT", "x");
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"C:\\NOSUCH", dos::kErrPathNotFound}, {"C:\\FILE.TXT", dos::kErrPathNotFound},
      {"C:\\NUL", dos::kErrPathNotFound},    {"F:\\", dos::kErrInvalidDrive},
      {"A:\\", dos::kErrDriveNotReady},      {"D:\\", dos::kErrDriveNotReady},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::ChangeDir(c.path), c.error) << c.path;
  EXPECT_EQ(dos::CurrentPath(), "C:\\");
}

TEST_F(DirsTest, MakeAndRemoveDirectories) {
  MakeC("FULL");
  WriteC("FULL/.hidden", "x");
  MakeC("HERE");
  MakeC("LOCKED");
  // This is the DOS read-only flag on a folder, which RemoveDir must respect even though the
  // folder is empty.
  ASSERT_EQ(dos::SetAttr("C:\\LOCKED", dos::kAttrReadOnly), 0);
  WriteC("FILE.TXT", "x");
  ASSERT_EQ(dos::ChangeDir("C:\\HERE"), 0);
  struct Case {
    const char* op;
    const char* path;
    int error;
  } cases[] = {
      {"md", "C:\\NEW", 0},
      {"md", "C:\\NEW", dos::kErrAccessDenied},       // exists
      {"md", "C:\\FILE.TXT", dos::kErrAccessDenied},  // a file of that name
      {"md", "C:\\NOSUCH\\NEW", dos::kErrPathNotFound},
      {"md", "E:\\NEW", dos::kErrWriteProtected},
      {"rd", "C:\\NEW", 0},
      {"rd", "C:\\NEW", dos::kErrPathNotFound},   // nothing unpacked: path not found
      {"rd", "C:\\FULL", dos::kErrAccessDenied},  // holds files (hidden ones too)
      {"rd", "C:\\FILE.TXT", dos::kErrPathNotFound},
      {"rd", "C:\\HERE", dos::kErrCurrentDirectory},
      {"rd", "C:\\LOCKED", dos::kErrAccessDenied},  // read-only
      {"rd", "C:\\", dos::kErrAccessDenied},
      {"rd", "E:\\SUB", dos::kErrPathNotFound},
  };
  // The rows run in order and build on each other: NEW is made, refused as a duplicate, removed,
  // and then no longer found.
  for (const Case& c : cases) {
    int error = std::string(c.op) == "md" ? dos::MakeDir(c.path) : dos::RemoveDir(c.path);
    EXPECT_EQ(error, c.error) << c.op << " " << c.path;
  }
  // The refused removals must have left their folders in place. The lookup ignores case, and a
  // plain file is not a directory.
  EXPECT_TRUE(dos::DirExists("C:\\FULL"));
  EXPECT_TRUE(dos::DirExists("c:\\here"));
  EXPECT_FALSE(dos::DirExists("C:\\NEW"));
  EXPECT_FALSE(dos::DirExists("C:\\FILE.TXT"));
}

// Run as a child by the test below: changes the DOS current directory.
TEST(DirsProbe, DISABLED_ChangeDirectory) {
  // Without the variable the probe skips, so running the disabled tests by hand changes no
  // directory.
  const char* to = std::getenv("TAMBRIL_PROBE_CD");
  if (!to) GTEST_SKIP();
  ASSERT_EQ(dos::ChangeDirAndDrive(to), 0);
}

// DOS keeps one current directory for the machine: a child that changes it
// changes it for its parent, which the launcher relies on.
TEST_F(DirsTest, AChildsChangeOfDirectoryIsTheParents) {
  MakeC("GAMES");
  setenv("TAMBRIL_PROBE_CD", "C:\\GAMES", 1);
  char self[4096] = {};
  // readlink adds no terminating zero. The zeroed buffer and the byte held back supply it.
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  int exitCode = -1;
  // The test program starts itself with a filter for the probe alone, and the second flag lets the
  // disabled test run.
  ASSERT_EQ(host::RunProgram(self,
                             {"--gtest_filter=DirsProbe.DISABLED_ChangeDirectory",
                              "--gtest_also_run_disabled_tests", "--gtest_brief=1"},
                             host::ScreenUse::kSharedScreen, exitCode),
            0);
  unsetenv("TAMBRIL_PROBE_CD");
  EXPECT_EQ(exitCode, 0);
  // A skipped probe also exits with 0, so it is this check that proves the child changed the
  // directory.
  EXPECT_EQ(dos::CurrentPath(), "C:\\GAMES");
}

TEST_F(DirsTest, AFolderMadeAsTypedKeepsItsName) {
  // The host folder keeps the case and the space as typed, while DOS lookups still ignore case;
  // that is why "my games" is refused next.
  EXPECT_EQ(dos::MakeDirAsTyped("C:\\My Games"), 0);
  EXPECT_TRUE(HostExists(C("My Games")));
  EXPECT_EQ(dos::MakeDirAsTyped("C:\\my games"), dos::kErrAccessDenied);
  EXPECT_EQ(dos::MakeDirAsTyped("C:\\Saves"), 0);
  EXPECT_TRUE(HostExists(C("Saves")));
  EXPECT_TRUE(dos::DirExists("C:\\SAVES"));
  EXPECT_EQ(dos::MakeDirAsTyped("C:\\NO\\SUCH"), dos::kErrPathNotFound);
  EXPECT_EQ(dos::MakeDirAsTyped("E:\\NEW"), dos::kErrWriteProtected);
  // For wildcards and device names only the refusal is fixed, not which error it gives.
  EXPECT_NE(dos::MakeDirAsTyped("C:\\A*B"), 0);
  EXPECT_NE(dos::MakeDirAsTyped("C:\\NUL"), 0);
  EXPECT_FALSE(HostExists(C("A*B")));
}

}  // namespace
