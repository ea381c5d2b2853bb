/*
 * Checks that host errno values turn into fixed DOS error numbers, several sharing one number, and
 * that setting the last error both stores the code and returns it.
 */
#include "host/dos/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorTableTest, HostErrorsBecomeDosErrors) {
  struct Case {
    int hostErrno;
    int dosError;
  } cases[] = {
      {ENOENT, 2},    {ENOTDIR, 3}, {EMFILE, 4},      {EACCES, 5},  {EEXIST, 5},
      {ENOTEMPTY, 5}, {EBADF, 6},   {EXDEV, 17},      {ENOSPC, 39}, {EROFS, 150},
      {ENXIO, 152},   {EIO, 162},   {EHOSTDOWN, 162},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::ErrorFromErrno(c.hostErrno), c.dosError) << c.hostErrno;
  EXPECT_EQ(dos::SetLastError(18), 18);
  EXPECT_EQ(dos::LastError(), 18);
}

}  // namespace
