#include "host/machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// Attaches to the named segment, says so with a byte on file descriptor 3
// and holds the segment until standard input closes. It ignores the hang-up
// of a session whose first program is gone, as a child that outlives it.
TEST(MachineProbe, DISABLED_HoldSegment) {
  signal(SIGHUP, SIG_IGN);
  host::Machine();
  char byte = 1;
  ASSERT_EQ(write(3, &byte, 1), 1);
  while (read(0, &byte, 1) > 0) {
  }
}

// A child of the session: the same segment, so its change is the parent's.
TEST(MachineProbe, DISABLED_ChangeDrive) {
  host::MachineSegment& m = host::Machine();
  EXPECT_FALSE(host::OwnsMachine());
  EXPECT_EQ(m.currentDrive, 7);
  m.currentDrive = 3;
}

}  // namespace

namespace {

// A segment file as a session leaves it, owned by `ownerPid`.
std::string MakeSegmentFile(const std::string& folder, pid_t ownerPid) {
  std::string path = folder + "/tambril-machine-XXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return "";
  uint32_t head[3] = {host::kMachineMagic, host::kMachineVersion, sizeof(host::MachineSegment)};
  int32_t pid = ownerPid;
  if (write(fd, head, sizeof head) != sizeof head || write(fd, &pid, sizeof pid) != sizeof pid ||
      ftruncate(fd, sizeof(host::MachineSegment)) != 0) {
    close(fd);
    return "";
  }
  close(fd);
  return path;
}

// A process id that is surely gone: a child that has ended and been reaped.
pid_t GonePid() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST(MachineTest, SegmentsOfKilledSessionsAreRemovedAtStart) {
  char dir[] = "/tmp/tambril-segments-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string savedRuntime = runtime ? runtime : "";
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", dir, 1);

  std::string killed = MakeSegmentFile(dir, GonePid());
  std::string living = MakeSegmentFile(dir, getppid());  // a live program made it
  std::string unmade = MakeSegmentFile(dir, 0);          // still being made
  // A session whose first program was killed while a child still runs: the
  // child holds the file.
  std::string orphaned = MakeSegmentFile(dir, GonePid());
  int attached[2], done[2];
  ASSERT_EQ(pipe(attached), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  if (child == 0) {
    // A fresh process of that session, told by its pipes when to report
    // and when to end.
    setenv("TAMBRIL_MACHINE", orphaned.c_str(), 1);
    // Such a child hangs up once it sees its session's first program gone;
    // ignoring the hang-up keeps it as one caught still holding the file.
    signal(SIGHUP, SIG_IGN);
    dup2(done[0], 0);
    dup2(attached[1], 3);
    for (int fd : {attached[0], attached[1], done[0], done[1]}) {
      if (fd > 3) close(fd);
    }
    execl("/proc/self/exe", "/proc/self/exe", "--gtest_filter=MachineProbe.DISABLED_HoldSegment",
          "--gtest_also_run_disabled_tests", nullptr);
    _exit(99);
  }
  close(attached[1]);
  close(done[0]);
  char byte = 0;
  ASSERT_EQ(read(attached[0], &byte, 1), 1);  // the child holds the segment now
  close(attached[0]);

  host::ResetMachineForTest();  // a new session starts
  EXPECT_NE(access(killed.c_str(), F_OK), 0) << "the killed session's segment stayed";
  EXPECT_EQ(access(living.c_str(), F_OK), 0);
  EXPECT_EQ(access(unmade.c_str(), F_OK), 0);
  EXPECT_EQ(access(orphaned.c_str(), F_OK), 0) << "a segment in use was removed";

  close(done[1]);
  waitpid(child, nullptr, 0);
  host::ResetMachineForTest();
  unsetenv("TMPDIR");
  if (!savedRuntime.empty()) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  host::ResetMachineForTest();
  std::system(("rm -rf " + std::string(dir)).c_str());
}

}  // namespace
