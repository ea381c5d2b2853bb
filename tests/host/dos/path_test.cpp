/*
 * Checks how DOS paths become full DOS paths and host paths, and how a host path turns back into a
 * DOS one. FullPath works from the text and the current drive and directories, so its folders need
 * not exist, while ResolvePath looks for the real host folders and files. The tests set the
 * current directories straight in the shared machine record and build the folders through the
 * fixture.
 */
#include "host/dos/path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "host/machine.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class PathTest : public DosTest {
 protected:
  // Drives count from 0 for A, so 2 is C and 3 is D. The directory is given without drive letter
  // or leading backslash and must fit the field it is copied into.
  void SetCurrent(int drive, const char* dir) {
    host::Machine().currentDrive = static_cast<uint8_t>(drive);
    std::strcpy(host::Machine().currentDir[drive], dir);
  }
};

TEST_F(PathTest, FullPaths) {
  SetCurrent(2, "GAMES\\GOLF");
  // Drive D has a current directory of its own, which "d:file.txt" uses while C stays the current
  // drive.
  std::strcpy(host::Machine().currentDir[3], "DATA");
  // "C:" alone means the current directory of C, and "C:\" its root. Forward slashes count as
  // backslashes and letters become upper case, but long names are not cut at this stage, so MY
  // DOCUMENTS keeps its length and its blank.
  struct Case {
    const char* path;
    int error;
    const char* full;
  } cases[] = {
      {"X.EXE", 0, "C:\\GAMES\\GOLF\\X.EXE"},
      {"..\\X", 0, "C:\\GAMES\\X"},
      {"..\\..\\..\\..\\X", 0, "C:\\X"},  // ".." at the root stays at the root
      {"\\..\\ETC", 0, "C:\\ETC"},
      {"c:/dos/bin/", 0, "C:\\DOS\\BIN"},
      {"C:", 0, "C:\\GAMES\\GOLF"},
      {"C:\\", 0, "C:\\"},
      {"d:file.txt", 0, "D:\\DATA\\FILE.TXT"},
      {"D:\\", 0, "D:\\"},
      {".", 0, "C:\\GAMES\\GOLF"},
      {"a\\.\\b", 0, "C:\\GAMES\\GOLF\\A\\B"},
      {"My Documents\\x", 0, "C:\\GAMES\\GOLF\\MY DOCUMENTS\\X"},
      {"C:\\A\\\\B", dos::kErrPathNotFound, ""},
      {"\\\\server\\share", dos::kErrPathNotFound, ""},
      {"C:\\...", dos::kErrPathNotFound, ""},
      {"C:\\A:B", dos::kErrPathNotFound, ""},
      {"1:\\X", dos::kErrInvalidDrive, ""},
  };
  for (const Case& c : cases) {
    std::string full;
    EXPECT_EQ(dos::FullPath(c.path, full), c.error) << c.path;
    if (c.error == 0) {
      EXPECT_EQ(full, c.full) << c.path;
    }
  }
}

TEST_F(PathTest, FullPathsAreAtMost80Characters) {
  std::string path = "C:\\" + std::string(77, 'A');  // 80 characters
  std::string full;
  EXPECT_EQ(dos::FullPath(path, full), 0);
  // With 81 characters the path must be refused, not shortened.
  EXPECT_EQ(dos::FullPath(path + "B", full), dos::kErrPathNotFound);
}

TEST_F(PathTest, ResolvesWithoutRegardToCaseAndByAlias) {
  MakeC("Games");
  MakeC("Games/My Golf");
  WriteC("Games/My Golf/golf.exe", "golf");
  std::string alias = dos::ShortAlias("My Golf", 1);
  const char* expected = "c/Games/My Golf/golf.exe";
  for (const std::string& dosPath :
       std::vector<std::string>{"C:\\GAMES\\" + alias + "\\GOLF.EXE",
                                "c:\\games\\my golf\\Golf.Exe", "C:/Games/MY GOLF/golf.exe"}) {
    std::string host;
    ASSERT_EQ(dos::ResolvePath(dosPath, host, true), 0) << dosPath;
    EXPECT_EQ(host, Host(expected)) << dosPath;
  }
  // The way back yields one form: the alias stands for the folder, although the long name was
  // accepted above.
  std::string dosPath;
  ASSERT_EQ(dos::HostToDosPath(Host(expected), dosPath), 0);
  EXPECT_EQ(dosPath, "C:\\GAMES\\" + alias + "\\GOLF.EXE");
}

TEST_F(PathTest, NewNamesAndErrors) {
  MakeC("GAMES");
  WriteC("GAMES/FILE.TXT", "x");
  // With mustExist false the last name may be missing, but its folder may not. A new name is put
  // in upper case and cut to 8 and 3 characters, so LongerName.Text becomes LONGERNA.TEX. A null
  // host stands for the null device.
  struct Case {
    const char* path;
    bool mustExist;
    int error;
    const char* host;  // below c/
  } cases[] = {
      {"C:\\GAMES\\NEW.TXT", false, 0, "GAMES/NEW.TXT"},
      {"C:\\GAMES\\new.txt", false, 0, "GAMES/NEW.TXT"},
      {"C:\\GAMES\\LongerName.Text", false, 0, "GAMES/LONGERNA.TEX"},
      {"C:\\GAMES\\NEW.TXT", true, dos::kErrFileNotFound, ""},
      {"C:\\NOSUCH\\NEW.TXT", false, dos::kErrPathNotFound, ""},
      {"C:\\GAMES\\FILE.TXT\\X", false, dos::kErrPathNotFound, ""},
      {"C:\\GAMES\\BAD NAME", false, dos::kErrPathNotFound, ""},
      {"C:\\GAMES\\*.TXT", true, dos::kErrFileNotFound, ""},
      {"C:\\GAMES\\NUL", true, 0, nullptr},
      {"C:\\NOSUCH\\NUL", true, dos::kErrPathNotFound, ""},
      {"C:\\GAMES\\PRN", true, dos::kErrAccessDenied, ""},
      {"F:\\X", true, dos::kErrInvalidDrive, ""},
      {"A:\\X", true, dos::kErrDriveNotReady, ""},
      {"D:\\X", true, dos::kErrDriveNotReady, ""},
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(dos::ResolvePath(c.path, host, c.mustExist), c.error) << c.path;
    // Success must store 0 as well: the NUL row follows a failing one and would otherwise still
    // show the old error.
    EXPECT_EQ(dos::LastError(), c.error) << c.path;
    if (c.error == 0) {
      EXPECT_EQ(host, c.host ? C(c.host) : "/dev/null") << c.path;
    }
  }
}

TEST_F(PathTest, PathsNeverLeaveTheirDrive) {
  WriteHost("outside.txt", "outside");
  std::string host;
  // The file lies one level above the host folder of C, so a ".." that climbed out of the root
  // would find it.
  EXPECT_EQ(dos::ResolvePath("C:\\..\\OUTSIDE.TXT", host, true), dos::kErrFileNotFound);
  EXPECT_EQ(dos::ResolvePath("C:\\..\\..\\c\\..\\OUTSIDE.TXT", host, true), dos::kErrFileNotFound);
  ASSERT_EQ(dos::ResolvePath("C:\\..\\..", host, true), 0);
  // The fixture's folder ends in a slash and a resolved root does not, hence the cut of one
  // character.
  EXPECT_EQ(host, C("").substr(0, C("").size() - 1));
  std::string dosPath;
  EXPECT_EQ(dos::HostToDosPath(Host("outside.txt"), dosPath), 0);  // reachable only through Z:
  EXPECT_EQ(dosPath.substr(0, 3), "Z:\\");
}

TEST_F(PathTest, DriveOfPath) {
  SetCurrent(4, "");
  EXPECT_EQ(dos::DriveOfPath("C:\\X"), 2);
  EXPECT_EQ(dos::DriveOfPath("d:x"), 3);
  EXPECT_EQ(dos::DriveOfPath("X"), 4);
}

}  // namespace
