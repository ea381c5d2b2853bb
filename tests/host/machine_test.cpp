#include "host/machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

TEST(MachineTest, ChildrenAttachToTheNamedSegment) {
  host::ResetMachineForTest();
  const char* name = std::getenv("TAMBRIL_MACHINE");
  ASSERT_NE(name, nullptr);
  host::Machine().currentDrive = 7;
  pid_t pid = fork();
  if (pid == 0) {
    execl("/proc/self/exe", "/proc/self/exe", "--gtest_filter=MachineProbe.DISABLED_ChangeDrive",
          "--gtest_also_run_disabled_tests", nullptr);
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(host::Machine().currentDrive, 3);
  EXPECT_TRUE(host::OwnsMachine());
}

TEST(MachineTest, SegmentOfAnotherLayoutIsRefused) {
  char path[] = "/tmp/tambril-machine-test-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  uint32_t head[3] = {host::kMachineMagic, host::kMachineVersion + 1, sizeof(host::MachineSegment)};
  ASSERT_EQ(write(fd, head, sizeof head), static_cast<ssize_t>(sizeof head));
  ASSERT_EQ(ftruncate(fd, sizeof(host::MachineSegment)), 0);
  close(fd);
  EXPECT_EXIT(
      {
        // A fresh process attaches to the segment its environment names.
        setenv("TAMBRIL_MACHINE", path, 1);
        execl("/proc/self/exe", "/proc/self/exe",
              "--gtest_filter=MachineProbe.DISABLED_AttachNamedSegment",
              "--gtest_also_run_disabled_tests", nullptr);
        _exit(99);
      },
      ::testing::ExitedWithCode(2), "another version of TAMBRIL");
  unlink(path);
}

// Run only by the tests above, in processes of their own.
TEST(MachineProbe, DISABLED_AttachNamedSegment) { host::Machine(); }

// A child of the session: the same segment, so its change is the parent's.
TEST(MachineProbe, DISABLED_ChangeDrive) {
  host::MachineSegment& m = host::Machine();
  EXPECT_FALSE(host::OwnsMachine());
  EXPECT_EQ(m.currentDrive, 7);
  m.currentDrive = 3;
}

}  // namespace
