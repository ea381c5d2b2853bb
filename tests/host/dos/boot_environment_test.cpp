/*
 * Checks which environment variables ApplyBootEnvironment fills in and which it leaves alone. The
 * environment belongs to the whole process, so each test unsets the variables it names when it is
 * done.
 */
#include "host/dos/boot_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(BootEnvironmentTest, DefaultsOnlyWhereMissing) {
  setenv("TAMBRIL", "D:\\MINE", 1);
  // An empty COMSPEC counts as missing and gets the default.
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

TEST(BootEnvironmentTest, DosPathIsTheDosFolderUnlessSetOrCleared) {
  unsetenv("TAMBRIL_DOS_PATH");
  dos::ApplyBootEnvironment();
  EXPECT_STREQ(std::getenv("TAMBRIL_DOS_PATH"), "C:\\DOS");
  // Here empty is a setting of its own, a cleared path, so only an unset variable gets C:\DOS.
  setenv("TAMBRIL_DOS_PATH", "", 1);
  dos::ApplyBootEnvironment();
  EXPECT_STREQ(std::getenv("TAMBRIL_DOS_PATH"), "");
  setenv("TAMBRIL_DOS_PATH", "D:\\BIN", 1);
  dos::ApplyBootEnvironment();
  EXPECT_STREQ(std::getenv("TAMBRIL_DOS_PATH"), "D:\\BIN");
  unsetenv("TAMBRIL_DOS_PATH");
}

}  // namespace
