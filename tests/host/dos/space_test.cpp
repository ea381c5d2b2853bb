/*
 * Asks FreeSpace and DiskSize about drives by number and checks the figures or the error code that
 * comes back.
 */
#include "host/dos/drive/space.h"

#include <gtest/gtest.h>

#include "host/dos/errors.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class SpaceTest : public DosTest {};

TEST_F(SpaceTest, FreeSpaceIsCappedAndDrivesChecked) {
  int32_t bytes = -1;
  ASSERT_EQ(dos::FreeSpace(2, bytes), 0);
  EXPECT_GE(bytes, 0);
  EXPECT_LE(bytes, dos::kMaxSpace);
  int32_t size = -1;
  ASSERT_EQ(dos::DiskSize(2, size), 0);
  EXPECT_GE(size, bytes);
  // Numbers start at 0 for A:, so 2 above is C:.
  EXPECT_EQ(dos::FreeSpace(0, bytes), dos::kErrDriveNotReady);
  EXPECT_EQ(dos::FreeSpace(5, bytes), dos::kErrInvalidDrive);
  EXPECT_EQ(dos::FreeSpace(3, bytes), dos::kErrDriveNotReady);
}

}  // namespace
