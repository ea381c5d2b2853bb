// TAMBRILS as a program, headless: the refusal of a wrong argument, and a
// display that cannot show graphics, where it ends at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/harness/harness.h"
#include "tui/screen.h"

namespace {

// Runs the program through the shell with its output caught; the machine
// of this test is the program's too.
int RunCaught(const std::string& args, std::string& output) {
  std::string command = harness::ProgramPath("tambrils") + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TambrilsProgramTest, WrongArgumentBeepsAndSaysWhatItNeeds) {
  for (const char* args : {"", "-a-", "-A", "A", "-B-", "\"-A- \""}) {
    harness::StartHeadless();
    std::string output;
    EXPECT_EQ(RunCaught(args, output), 0) << args;
    EXPECT_EQ(output, "\nThis program needs TAMBRIL.EXE to run\n") << args;
    auto beeps = harness::Beeps();
    ASSERT_EQ(beeps.size(), 1u) << args;
    EXPECT_EQ(beeps[0].freq, 2000);
    EXPECT_EQ(beeps[0].ms, 75);
  }
}

// Without a terminal that can show graphics the saver ends at once with
// code 0 and leaves the text screen as it was.
TEST(TambrilsProgramTest, NoGraphicsEndsAtOnceAndLeavesTheScreen) {
  harness::StartHeadless();
  tui::WriteAt(10, 5, 14, 1, "the screen before");
  std::string before = harness::Dump();
  std::string output;
  EXPECT_EQ(RunCaught("-A-", output), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(harness::Dump(), before);
  EXPECT_TRUE(harness::Beeps().empty());
  EXPECT_EQ(harness::Run(harness::ProgramPath("tambrils"), {"-A-"}), 0);
}

}  // namespace
