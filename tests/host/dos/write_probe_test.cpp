// The write probe and the free space of a folder: both look at the nearest
// folder of a path that exists, and the probe never touches a user's file.
#include "host/dos/drive/write_probe.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include "host/dos/drive/space.h"
#include "host/dos/errors.h"
#include "host/dos/resolve.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class WriteProbeTest : public DosTest {
 protected:
  // Counts a folder's entries without "." and "..". A name counts when its first character is no
  // dot or its second sorts after the dot, so ".a" counts, while "." has a zero byte there.
  int EntriesIn(const std::string& host) {
    int n = 0;
    DIR* d = opendir(host.c_str());
    while (struct dirent* e = readdir(d)) n += e->d_name[0] != '.' || e->d_name[1] > '.';
    closedir(d);
    return n;
  }
};

TEST_F(WriteProbeTest, ProbesTheNearestFolderAndLeavesNothing) {
  MakeC("GAMES");
  WriteC("$$$$.$$$", "the user's own");
  WriteC("FILE.TXT", "x");
  for (const char* target : {"C:\\GAMES\\NEW\\DEEPER\\X.TXT", "C:\\GAMES", "C:\\", "C:\\NEW.TXT"}) {
    EXPECT_EQ(dos::ProbeWrite(target), dos::kErrNone) << target;
  }
  // The user's file must keep its text, although its name looks like that of a scratch file.
  EXPECT_EQ(ReadHost(C("$$$$.$$$")), "the user's own");
  // GAMES, $$$$.$$$ and FILE.TXT make 3; a file left by the probe would make it 4.
  EXPECT_EQ(EntriesIn(C("")), 3);
  EXPECT_EQ(EntriesIn(C("GAMES")), 0);

  dos::Resolved near;
  ASSERT_EQ(dos::NearestFolder("C:\\GAMES\\NEW\\X.TXT", near), dos::kErrNone);
  EXPECT_EQ(dos::CanonicalPath(near), "C:\\GAMES");
  // The climb passes over missing folders, but a file in the middle of the path is an error.
  EXPECT_EQ(dos::NearestFolder("C:\\FILE.TXT\\SUB\\X", near), dos::kErrPathNotFound);
}

TEST_F(WriteProbeTest, DrivesThatCannotBeWrittenSayWhy) {
  EXPECT_EQ(dos::ProbeWrite("A:\\"), dos::kErrDriveNotReady);
  EXPECT_EQ(dos::ProbeWrite("D:\\X"), dos::kErrDriveNotReady);
  EXPECT_EQ(dos::ProbeWrite("F:\\"), dos::kErrInvalidDrive);
  EXPECT_EQ(dos::ProbeWrite("Q:\\"), dos::kErrInvalidDrive);
  // Write protection is the answer even for a path below the root.
  EXPECT_EQ(dos::ProbeWrite("E:\\SUB\\X"), dos::kErrWriteProtected);
  WriteC("FILE.TXT", "x");
  EXPECT_EQ(dos::ProbeWrite("C:\\FILE.TXT\\SUB\\X"), dos::kErrPathNotFound);
}

TEST_F(WriteProbeTest, FreeSpaceOfAFolderIsNotCapped) {
  int64_t bytes = -1;
  ASSERT_EQ(dos::FolderFreeSpace("C:\\NOT\\THERE\\YET", bytes), dos::kErrNone);
  EXPECT_GE(bytes, 0);
  int32_t capped = 0;
  dos::FreeSpace(2, capped);
  if (bytes < dos::kMaxSpace) {
    // The two readings are taken one after the other while other programs may write to the disk,
    // hence the 64 MiB of slack.
    EXPECT_NEAR(static_cast<double>(bytes), capped, 64.0 * 1024 * 1024);
  } else {
    EXPECT_EQ(capped, dos::kMaxSpace);
  }
  EXPECT_EQ(dos::FolderFreeSpace("A:\\", bytes), dos::kErrDriveNotReady);
}

}  // namespace
