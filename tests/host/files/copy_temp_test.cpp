#include "host/files/copy_temp.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/files/temp_maker.h"

namespace {

namespace fs = std::filesystem;

class CopyTempTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tambril-copy-temp-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    if (zombie_ > 0) waitpid(zombie_, nullptr, 0);
    fs::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void Write(const std::string& name) { std::ofstream(Path(name)) << "part of a copy"; }
  bool Exists(const std::string& name) const { return fs::exists(Path(name)); }

  // A copy file made by a child that is then killed with SIGKILL, as a copy
  // killed while it writes leaves it. Unless reap, the child is left ended
  // but not reaped (a zombie) until the test ends.
  std::string KilledWritersTemp(bool reap = true) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      std::string path;
      int fd = host::CreateCopyTemp(folder_, 0644, path);
      std::string name = fs::path(path).filename();
      if (fd < 0 || write(ready[1], name.data(), name.size()) < 0) _exit(1);
      close(ready[1]);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char name[256] = {};
    ssize_t got = read(ready[0], name, sizeof name - 1);
    close(ready[0]);
    kill(child, SIGKILL);
    if (reap) {
      waitpid(child, nullptr, 0);
    } else {
      siginfo_t info;
      waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
      zombie_ = child;
    }
    return got > 0 ? std::string(name, static_cast<size_t>(got)) : "";
  }

  std::string folder_;
  pid_t zombie_ = -1;
};

TEST_F(CopyTempTest, ALaterSweepRemovesTheFileOfAKilledCopy) {
  std::string left = KilledWritersTemp();
  ASSERT_FALSE(left.empty());
  EXPECT_TRUE(left.starts_with(".tambril-copy-")) << left;
  ASSERT_TRUE(Exists(left));
  EXPECT_EQ(host::SweepCopyTemps(folder_), 1);
  EXPECT_FALSE(Exists(left));
}

TEST_F(CopyTempTest, AKilledWriterNotYetReapedIsGone) {
  std::string left = KilledWritersTemp(false);
  ASSERT_TRUE(Exists(left));
  EXPECT_EQ(host::SweepCopyTemps(folder_), 1);
  EXPECT_FALSE(Exists(left));
}

TEST_F(CopyTempTest, TheFirstCopyIntoAFolderSweepsIt) {
  std::string left = KilledWritersTemp();
  ASSERT_TRUE(Exists(left));
  std::string path;
  int fd = host::CreateCopyTemp(folder_, 0640, path);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_FALSE(Exists(left));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CopyTempTest, FilesOfRunningWritersAndOfOtherKindsStay) {
  // This process's own file, open and locked.
  std::string mine;
  int fd = host::CreateCopyTemp(folder_, 0644, mine);
  ASSERT_GE(fd, 0);
  // A maker that is gone, but the file is held locked (a copy of another
  // process namespace, whose process id means nothing here).
  std::string held = ".tambril-copy-999999999-1-1";
  Write(held);
  int heldFd = open(Path(held).c_str(), O_RDONLY);
  ASSERT_EQ(flock(heldFd, LOCK_EX), 0);
  // Other kinds, and names that only look alike.
  for (const char* other : {".tambril-999999999-1-x", ".tambril-copy-abc", ".tambril-copy-12",
                            "tambril-copy-999999999-1-1"})
    Write(other);
  EXPECT_EQ(host::SweepCopyTemps(folder_), 0);
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(Exists(held));
  for (const char* other : {".tambril-999999999-1-x", ".tambril-copy-abc", ".tambril-copy-12",
                            "tambril-copy-999999999-1-1"})
    EXPECT_TRUE(Exists(other)) << other;
  // Once nobody holds it, the file of the gone maker goes; this process's stays.
  close(heldFd);
  EXPECT_EQ(host::SweepCopyTemps(folder_), 1);
  EXPECT_FALSE(Exists(held));
  EXPECT_TRUE(fs::exists(mine));
  close(fd);
  EXPECT_EQ(host::SweepCopyTemps(folder_), 0);  // its maker still runs
  EXPECT_TRUE(fs::exists(mine));
}

TEST(TempMaker, NamesCarryTheirMaker) {
  std::string prefix = host::MakerTempPrefix("copy-");
  long pid = 0;
  unsigned long long start = 0;
  ASSERT_TRUE(host::MakerOfTemp(prefix + "7", "copy-", pid, start));
  EXPECT_EQ(pid, getpid());
  EXPECT_EQ(start, host::ProcessStartTime(getpid()));
  EXPECT_NE(start, 0u);
  EXPECT_FALSE(host::MakerGone(prefix + "7", "copy-"));
  EXPECT_FALSE(host::MakerOfTemp(prefix + "7", "", pid, start));  // not an archiver's
  EXPECT_TRUE(host::MakerOfTemp(host::MakerTempPrefix("") + "x", "", pid, start));
}

}  // namespace
