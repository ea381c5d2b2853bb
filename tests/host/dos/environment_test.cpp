/*
 * Checks three small DOS services: the default environment variables, the translation of host
 * error numbers to DOS ones, and the disk space figures. Only the space tests need the fixture's
 * drives; the others work on process state alone.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/dos/boot_environment.h"
#include "host/dos/errors.h"
#include "host/dos/space.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

TEST(BootEnvironmentTest, DefaultsOnlyWhereMissing) {
  setenv("TAMBRIL", "D:\\MINE", 1);
  // Set but empty, which must be treated like a missing variable.
  setenv("COMSPEC", "", 1);
  unsetenv("BLASTER");
  unsetenv("SOUND");
  dos::ApplyBootEnvironment();
  EXPECT_STREQ(std::getenv("TAMBRIL"), "D:\\MINE");
  EXPECT_STREQ(std::getenv("COMSPEC"), "C:\\TAMBRIL\\COMMAND.COM");
  EXPECT_STREQ(std::getenv("BLASTER"), "A220 I5 D1 H5 P330 T6");
  EXPECT_STREQ(std::getenv("SOUND"), "C:\\SB16");
  for (const char* v : {"TAMBRIL", "COMSPEC", "BLASTER", "SOUND"}) unsetenv(v);
}

TEST(ErrorTableTest, HostErrorsBecomeDosErrors) {
  struct Case {
    int hostErrno;
    int dosError;
  } cases[] = {
      {ENOENT, 2},    {ENOTDIR, 3}, {EMFILE, 4},      {EACCES, 5},  {EEXIST, 5},
      {ENOTEMPTY, 5}, {EBADF, 6},   {EXDEV, 17},      {ENOSPC, 39}, {EROFS, 150},
      {ENXIO, 152},   {EIO, 162},   {EHOSTDOWN, 162},
  };
  // Several host errors share one DOS code: EACCES, EEXIST and ENOTEMPTY all become 5, and EIO and
  // EHOSTDOWN both become 162.
  for (const Case& c : cases)
    EXPECT_EQ(dos::ErrorFromErrno(c.hostErrno), c.dosError) << c.hostErrno;
  // SetLastError hands its argument back, so a caller can record an error and return it in one
  // step.
  EXPECT_EQ(dos::SetLastError(18), 18);
  EXPECT_EQ(dos::LastError(), 18);
}

class SpaceTest : public DosTest {};

TEST_F(SpaceTest, FreeSpaceIsCappedAndDrivesChecked) {
  // Starting at -1 makes a call that never sets the figure fail the check for zero or more.
  int32_t bytes = -1;
  ASSERT_EQ(dos::FreeSpace(2, bytes), 0);
  EXPECT_GE(bytes, 0);
  EXPECT_LE(bytes, dos::kMaxSpace);
  int32_t size = -1;
  ASSERT_EQ(dos::DiskSize(2, size), 0);
  EXPECT_GE(size, bytes);
  // Drive 0 is the unmapped A:, 5 the unmapped F: and 3 is D:, mapped to a missing folder.
  EXPECT_EQ(dos::FreeSpace(0, bytes), dos::kErrDriveNotReady);
  EXPECT_EQ(dos::FreeSpace(5, bytes), dos::kErrInvalidDrive);
  EXPECT_EQ(dos::FreeSpace(3, bytes), dos::kErrDriveNotReady);
}

}  // namespace
