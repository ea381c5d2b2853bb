// The files that the terminal tests wait for: a reader that finds one finds
// it whole, however the writer's and the reader's steps interleave.
#include "tests/harness/whole_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

TEST(WholeFile, AReaderNeverSeesHalfAFile) {
  char dir[] = "/tmp/tambril-whole-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string path = std::string(dir) + "/dump";
  constexpr size_t kSize = 1 << 20;  // large enough that a plain write is seen half done
  pid_t writer = fork();
  if (writer == 0) {
    for (int i = 0; i < 60; ++i) {
      harness::WriteWhole(path, std::string(kSize, i % 2 ? 'a' : 'b'));
      unlink(path.c_str());
    }
    harness::WriteWhole(path + ".end", "");
    _exit(0);
  }
  int seen = 0, torn = 0;
  while (access((path + ".end").c_str(), F_OK) != 0) {
    if (access(path.c_str(), F_OK) != 0) continue;
    std::string bytes = harness::ReadWhole(path);
    if (bytes.empty() && access(path.c_str(), F_OK) != 0) continue;  // removed meanwhile
    ++seen;
    if (bytes.size() != kSize || bytes.find(bytes[0] == 'a' ? 'b' : 'a') != std::string::npos)
      ++torn;
  }
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(torn, 0) << "of " << seen << " reads";
  std::system(("rm -rf " + std::string(dir)).c_str());
}

}  // namespace
