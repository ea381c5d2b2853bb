/*
 * Tests the drive map: which letters are ready, which can be written, and which error each file
 * service gives on a bad drive. The first two tests use the fixture's drives, which offer one
 * drive for each kind of failure. The last one sets the map variables itself and checks how they
 * are parsed, then what the map holds when none is given. ReloadDrives must follow a change to
 * those variables for the new map to count.
 */
#include "host/dos/drive/drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/files.h"
#include "host/dos/path.h"
#include "host/dos/search.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class DrivesTest : public DosTest {};

TEST_F(DrivesTest, Readiness) {
  struct Case {
    char letter;
    int ready;
    int writable;
  } cases[] = {
      {'A', dos::kErrDriveNotReady, dos::kErrDriveNotReady},  // unmapped floppy
      {'B', dos::kErrDriveNotReady, dos::kErrDriveNotReady},
      {'C', 0, 0},
      {'D', dos::kErrDriveNotReady, dos::kErrDriveNotReady},  // mapped, folder missing
      {'E', 0, dos::kErrWriteProtected},                      // no write permission bits
      {'F', dos::kErrInvalidDrive, dos::kErrInvalidDrive},    // unmapped
      {'Z', 0, 0},
  };
  // A drive that is not ready gives that same error for writing; write protection is reported only
  // for a drive that can be read.
  for (const Case& c : cases) {
    int drive = dos::DriveIndex(c.letter);
    EXPECT_EQ(dos::DriveReady(drive), c.ready) << c.letter;
    EXPECT_EQ(dos::DriveWritable(drive), c.writable) << c.letter;
  }
  // Z: is 25, so 26 is the first number past the letters.
  EXPECT_EQ(dos::DriveReady(26), dos::kErrInvalidDrive);
  EXPECT_EQ(dos::DriveRoot(dos::DriveIndex('Z')), "/");
}

// The errors each service gives on the drives of the fixture: a write-
// protected folder (150 even for root), an unmapped A: (152), a missing
// mapped folder (152), an unmapped letter (15).
TEST_F(DrivesTest, ServicesReportTheDriveErrors) {
  for (char letter : {'A', 'D', 'E', 'F'}) {
    std::string d(1, letter);
    int readError = letter == 'E'   ? 0
                    : letter == 'F' ? dos::kErrInvalidDrive
                                    : dos::kErrDriveNotReady;
    // A service that writes fails with the drive's own error first. Only E:, which can be read,
    // gives "write protected" instead.
    int writeError = letter == 'E' ? dos::kErrWriteProtected : readError;
    int handle = -1;
    EXPECT_EQ(dos::Create(d + ":\\NEW.TXT", handle), writeError) << d;
    EXPECT_EQ(dos::MakeDir(d + ":\\SUB"), writeError) << d;
    dos::SearchRec rec;
    int found = dos::FindFirst(d + ":\\*.*", dos::kAttrAnyFile, rec);
    EXPECT_EQ(found, letter == 'E' ? 0 : readError) << d;
    // The remaining checks need an existing file, and of these four drives only E: has one.
    if (letter != 'E') continue;
    EXPECT_EQ(rec.name, "KEEP.TXT");
    EXPECT_EQ(dos::Open("E:\\KEEP.TXT", dos::kOpenRead, handle), 0);
    EXPECT_EQ(dos::Close(handle), 0);
    EXPECT_EQ(dos::Open("E:\\KEEP.TXT", dos::kOpenWrite, handle), dos::kErrWriteProtected);
    EXPECT_EQ(dos::Delete("E:\\KEEP.TXT"), dos::kErrWriteProtected);
    EXPECT_EQ(dos::Rename("E:\\KEEP.TXT", "E:\\GONE.TXT"), dos::kErrWriteProtected);
    EXPECT_EQ(dos::SetAttr("E:\\KEEP.TXT", dos::kAttrReadOnly), dos::kErrWriteProtected);
    // The host folder is looked at directly, to show that the refused calls changed nothing on
    // disk.
    EXPECT_TRUE(HostExists(Host("ro/KEEP.TXT")));
    EXPECT_FALSE(HostExists(Host("ro/NEW.TXT")));
  }
}

// An explicit map is the whole map: no C:, H: or Z: behind it.
TEST(DriveMapTest, DefaultsAndAnExplicitMap) {
  // Points the default C: folder at a scratch place before the map is read, so the test does not
  // touch the user's own data.
  setenv("XDG_DATA_HOME", "/tmp/tambril-drive-map-test", 1);
  // Usable entries are mixed with malformed ones. Extra slashes are dropped, a lower-case letter
  // is accepted, and an entry with an empty folder leaves its letter unmapped.
  setenv("TAMBRIL_DRIVES", "D=/srv//dos/;h=/home;q=relative/x;bad;1=/x;E=", 1);
  dos::ReloadDrives();
  EXPECT_EQ(dos::DriveRoot(3), "/srv/dos");
  EXPECT_EQ(dos::DriveRoot(dos::DriveIndex('H')), "/home");
  // The relative folder becomes an absolute one. Only its first and last characters are checked,
  // because the part between depends on where the test runs.
  EXPECT_EQ(dos::DriveRoot(dos::DriveIndex('Q')).back(), 'x');
  EXPECT_EQ(dos::DriveRoot(dos::DriveIndex('Q'))[0], '/');
  for (char unmapped : {'C', 'E', 'Z'}) {
    EXPECT_FALSE(dos::DriveMapped(dos::DriveIndex(unmapped))) << unmapped;
    EXPECT_EQ(dos::DriveReady(dos::DriveIndex(unmapped)), dos::kErrInvalidDrive) << unmapped;
  }
  std::string host;
  EXPECT_EQ(dos::ResolvePath("Z:\\ETC", host, true), dos::kErrInvalidDrive);
  // With Z: gone, no mapped drive reaches /etc, so the host path has no DOS form.
  EXPECT_NE(dos::HostToDosPath("/etc/passwd", host), 0);
  struct stat st;
  EXPECT_NE(stat("/tmp/tambril-drive-map-test/tambril/C", &st), 0);  // no system drive made
  unsetenv("TAMBRIL_DRIVES");
  dos::ReloadDrives();
  EXPECT_EQ(dos::DriveRoot(2), "/tmp/tambril-drive-map-test/tambril/C");
  EXPECT_EQ(dos::DriveReady(2), 0);  // made on first use
  EXPECT_EQ(dos::DriveRoot(dos::DriveIndex('H')), std::getenv("HOME"));
  EXPECT_EQ(dos::DriveRoot(dos::DriveIndex('Z')), "/");
  // Unset before the last reload, so that the tests that follow do not get a C: in the folder
  // deleted here.
  unsetenv("XDG_DATA_HOME");
  system("rm -rf /tmp/tambril-drive-map-test");
  dos::ReloadDrives();
}

}  // namespace
