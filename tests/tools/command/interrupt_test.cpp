// Ctrl-C noted while a command works: DIR stops listing, a copy written
// aside is removed and the old target stays, a queue of copies places none
// of those it still holds.
#include "tools/command/interrupt.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tools/command/command_runner.h"
#include "tools/command/files/copy_queue.h"
#include "tools/command/files/file_copy.h"
#include "tools/command/internal_commands.h"
#include "tools/command/parse/command_line.h"

namespace command_test {
namespace {

namespace fs = std::filesystem;

// Calls the command code directly in the test process, with the interrupt noted beforehand, so the
// stop comes at a known point and not whenever a signal arrives. The tests then check that no
// output, half-written copy or changed target is left. The queue is stopped through the argument
// of Finish instead.
class InterruptTest : public CommandTest {
 protected:
  void TearDown() override {
    // The note is state of the whole process; one left over would stop the commands of the next
    // test.
    command::TakeInterrupt();
    CommandTest::TearDown();
  }

  // Counts every entry of the folder, subfolders included, so a leftover temporary file shows up
  // whatever its name is.
  size_t FilesIn(const std::string& relative) const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Host(relative))) ++count;
    return count;
  }
};

TEST_F(InterruptTest, DirStopsListing) {
  MakeFolder("c/TREE/A");
  MakeFolder("c/TREE/B");
  Write("c/TREE/A/ONE.TXT", "1");
  std::string outPath = Host("dir.out");
  int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  command::Interpreter interp;
  // /b leaves out the headings, so a listing stopped at once must leave the output file empty.
  std::string tail = " /s /b C:\\TREE";
  command::Invocation call{"DIR", tail, command::SplitWords(tail, command::WordRules::kInternal),
                           command::Streams{0, out}};
  command::NoteInterrupt();
  command::DirCommand(interp, call);
  close(out);
  EXPECT_EQ(Read("dir.out"), "");
  // DIR only looks at the note and leaves it set, so its caller can still learn of the interrupt.
  EXPECT_TRUE(command::TakeInterrupt());
}

TEST_F(InterruptTest, ACopyStoppedLeavesTheOldTarget) {
  // One megabyte (1 << 20 bytes) to copy over a three-byte target.
  Write("c/SOURCE.DAT", std::string(1 << 20, 's'));
  Write("c/TARGET.DAT", "old");
  command::NoteInterrupt();
  EXPECT_EQ(command::WriteFileFrom({{Host("c/SOURCE.DAT"), -1, false}}, Host("c/TARGET.DAT"), true),
            command::kCopyInterrupted);
  EXPECT_EQ(Read("c/TARGET.DAT"), "old");
  EXPECT_EQ(FilesIn("c"), 3u);  // SOURCE.DAT, TARGET.DAT, TAMBRIL: nothing left aside
}

TEST_F(InterruptTest, AQueueStoppedPlacesNoneOfWhatItHolds) {
  MakeFolder("c/OUT");
  Write("c/ONE.TXT", "one");
  Write("c/TWO.TXT", "two");
  {
    // The block destroys the first queue before the folder is counted, so anything it left behind
    // would be seen.
    command::CopyQueue queue;
    EXPECT_EQ(queue.Add({{Host("c/ONE.TXT"), -1, false}}, Host("c/OUT/ONE.TXT"), {}, 0), 0);
    EXPECT_EQ(queue.Add({{Host("c/TWO.TXT"), -1, false}}, Host("c/OUT/TWO.TXT"), {}, 1), 0);
    // Finish(true) gives the copies up, yet both are still reported as done, with the interrupt as
    // the error.
    std::vector<command::CopyQueue::Done> done = queue.Finish(true);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].error, command::kCopyInterrupted);
  }
  EXPECT_EQ(FilesIn("c/OUT"), 0u);
  command::CopyQueue queue;
  EXPECT_EQ(queue.Add({{Host("c/ONE.TXT"), -1, false}}, Host("c/OUT/ONE.TXT"), {}, 7), 0);
  std::vector<command::CopyQueue::Done> done = queue.Finish();
  ASSERT_EQ(done.size(), 1u);
  // The tag given to Add comes back with the result, which is how a caller matches a result to its
  // copy.
  EXPECT_EQ(done[0].tag, 7u);
  EXPECT_EQ(done[0].error, 0);
  EXPECT_EQ(Read("c/OUT/ONE.TXT"), "one");
  EXPECT_EQ(FilesIn("c/OUT"), 1u);
}

}  // namespace
}  // namespace command_test
