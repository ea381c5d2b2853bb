// Redirection to and from files and devices, pipes, and which output brings
// the terminal to the DOS screen.
#include <pty.h>
#include <unistd.h>

#include "host/machine.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// Runs command lines through the interpreter and checks what reaches its output, what the host
// files hold afterwards and, where it matters, the exit code. SetUp prepares files to delete, one
// to read and a probe program. The tests differ in where output goes: a file or device, a full
// disk, a pipe, or a pseudo-terminal, where a flag in the shared machine segment records the
// switch to the DOS screen.
class RedirectionTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    MakeFolder("c/X");
    Write("c/X/A.TXT", "a");
    Write("c/X/B.TXT", "b");
    Write("c/IN.TXT", "from a file\r\n");
    InstallProbe("c/PROBE");
  }
};

// The rows run in order on one drive: the second appends to the OUT.TXT that the first made.
struct RedirectCase {
  const char* line;
  const char* output;
  // Rows that leave no file of their own name RO.TXT here, which must keep its text.
  const char* file;  // afterwards, with content
  const char* content;
};

TEST_F(RedirectionTest, FilesAndDevices) {
  Write("c/RO.TXT", "keep");
  // Mode 0444 is what makes the redirection onto RO.TXT fail; root would not be stopped by it.
  chmod(Host("c/RO.TXT").c_str(), 0444);
  const RedirectCase cases[] = {
      {"echo hello>C:\\OUT.TXT", "", "c/OUT.TXT", "hello\r\n"},
      {"echo more >> C:\\OUT.TXT", "", "c/OUT.TXT", "hello\r\nmore\r\n"},
      {"type C:\\NONE.TXT > C:\\ERR.TXT", "", "c/ERR.TXT", "File not found\r\n"},
      {"copy con C:\\TYPED.TXT < C:\\IN.TXT", "        1 file(s) copied\r\n", "c/TYPED.TXT",
       "from a file\r\n"},
      {"echo gone > NUL", "", "c/RO.TXT", "keep"},
      {"echo x > nul.txt", "", "c/RO.TXT", "keep"},
      {"echo x > C:\\RO.TXT", "File creation error\r\n", "c/RO.TXT", "keep"},
      {"echo x > C:\\NOPE\\OUT.TXT", "Path not found\r\n", "c/RO.TXT", "keep"},
      {"echo x > D:\\OUT.TXT", "Write protect error writing drive D\r\n", "c/RO.TXT", "keep"},
      {"type < C:\\NONE.TXT", "File not found\r\n", "c/RO.TXT", "keep"},
      {"echo x > PRN", "Not ready error writing device PRN\r\n", "c/RO.TXT", "keep"},
      {"echo x >", "Syntax error\r\n", "c/RO.TXT", "keep"},
      {"echo x |", "Syntax error\r\n", "c/RO.TXT", "keep"},
  };
  chmod(Host("d").c_str(), 0555);
  for (const RedirectCase& c : cases) {
    EXPECT_EQ(Cmd(c.line).out, c.output) << c.line;
    EXPECT_EQ(Read(c.file), c.content) << c.line;
  }
  EXPECT_FALSE(Exists("c/NUL"));
  EXPECT_FALSE(Exists("c/NUL.TXT"));
}

// Output redirected onto a full disk is reported as DOS reports a failed
// write, and the exit code shows it.
TEST_F(RedirectionTest, AFullDiskIsReported) {
  // /dev/full can be opened but fails each write with ENOSPC, so no real disk has to be filled.
  ASSERT_EQ(symlink("/dev/full", Host("c/FULL.TXT").c_str()), 0);
  for (const char* line : {"echo hello > C:\\FULL.TXT", "dir C:\\X >> C:\\FULL.TXT",
                           "type C:\\IN.TXT > C:\\FULL.TXT"}) {
    RunResult r = Cmd(line);
    // The message must bypass the redirection, or it would be lost with the output.
    EXPECT_EQ(r.out, "Insufficient disk space\r\n") << line;
    EXPECT_EQ(r.exitCode, 1) << line;
  }
  RunResult fine = Cmd("echo hello > C:\\OUT.TXT");
  EXPECT_EQ(fine.exitCode, 0);
  EXPECT_EQ(fine.out, "");
}

TEST_F(RedirectionTest, PipesFeedTheNextCommand) {
  // DEL takes its answer from the pipe, while its question still reaches the output.
  EXPECT_EQ(Cmd("echo n|del C:\\X\\*.*").out,
            "All files in directory will be deleted! Are you sure (Y/N)? ");
  EXPECT_TRUE(Exists("c/X/A.TXT"));
  EXPECT_EQ(Cmd("echo y | del C:\\X\\*.*").out,
            "All files in directory will be deleted! Are you sure (Y/N)? ");
  EXPECT_FALSE(Exists("c/X/A.TXT"));

  setenv("PROBE_STDIN", "1", 1);
  // The first PROBE reads the file's text and the second reads the first one's output, so the log
  // must hold both.
  EXPECT_EQ(Cmd("type C:\\IN.TXT | PROBE | PROBE > C:\\P.TXT").out, "");
  EXPECT_EQ(Read("c/P.TXT"), "probe ran\n");
  std::string log = TakeProbeLog();
  EXPECT_NE(log.find("stdin=from a file\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("stdin=probe ran\n"), std::string::npos) << log;
}

TEST_F(RedirectionTest, OnlyOutputToTheTerminalSwitchesToTheDosScreen) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  host::MachineSegment& m = host::Machine();
  m.onDosScreen = 0;
  Run({"/c del C:\\X\\A.TXT>NUL"}, "", slave);
  Run({"/c PROBE > NUL"}, "", slave);
  Run({"/c mode con lines=25"}, "", slave);
  EXPECT_EQ(m.onDosScreen, 0);
  // Shows that DEL did run, so the flag did not stay 0 merely because nothing happened.
  EXPECT_FALSE(Exists("c/X/A.TXT"));
  Run({"/c echo now"}, "", slave);
  EXPECT_EQ(m.onDosScreen, 1);
  // Cleared again, or the 1 left by ECHO would satisfy the next check.
  m.onDosScreen = 0;
  Run({"/c PROBE"}, "", slave);
  EXPECT_EQ(m.onDosScreen, 1);
  close(slave);
  close(master);
}

}  // namespace
}  // namespace command_test
