#include "host/files/writeback_starter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WritebackStarterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tambril-writeback-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A written file, still open.
  int Written(int n) {
    std::string path = folder_ + "/f" + std::to_string(n);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0);
    std::string data(1000 + n, 'x');
    EXPECT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    return fd;
  }

  std::string folder_;
};

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// More files than may wait at once, over two rounds: each is closed by
// Finish, its data intact, and the starter works again after a Finish.
TEST_F(WritebackStarterTest, ClosesEveryFileHandedOverAndStartsAgain) {
  host::WritebackStarter starter;
  EXPECT_EQ(starter.Finish(), 0);  // nothing handed over yet
  for (int round = 0; round < 2; ++round) {
    std::vector<int> fds;
    for (int n = 0; n < 600; ++n) {
      fds.push_back(Written(round * 1000 + n));
      starter.Hand(fds.back());
    }
    EXPECT_EQ(starter.Finish(), 0);
    // A descriptor number may be taken again meanwhile only by this thread.
    int stillOpen = 0;
    for (int fd : fds) stillOpen += IsOpen(fd) ? 1 : 0;
    EXPECT_EQ(stillOpen, 0);
  }
  EXPECT_EQ(fs::file_size(folder_ + "/f1599"), 2599u);
}

// A descriptor that is not open is reported at Finish.
TEST_F(WritebackStarterTest, ReportsAFailedClose) {
  host::WritebackStarter starter;
  int fd = Written(1);
  ASSERT_EQ(close(fd), 0);
  starter.Hand(fd);
  EXPECT_EQ(starter.Finish(), EBADF);
  EXPECT_EQ(starter.Finish(), 0);
}

}  // namespace
