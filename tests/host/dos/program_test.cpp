/*
 * Runs host programs and small shell scripts through the launcher and checks exit codes, errors,
 * arguments, working folder and environment. RunProgram takes a host path and an argument list,
 * FindProgram looks up a program name in a DOS directory, and RunDosProgram starts a DOS path,
 * passing a batch file to the interpreter named in COMSPEC. Most scripts report by writing a file
 * that the test then reads from the host.
 */
#include "host/program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "host/dos/dirs.h"
#include "host/dos/errors.h"
#include "host/dos/names.h"
#include "tests/host/dos/dos_fixture.h"

namespace {

class ProgramTest : public DosTest {
 protected:
  // The execute bits are what make the script a program: PLAIN.TXT below has none and is refused
  // with access denied.
  void MakeScript(const std::string& rel, const std::string& body) {
    WriteC(rel, "#!/bin/sh\n" + body + "\n");
    chmod(C(rel).c_str(), 0755);
  }
  int Run(const std::string& program, const std::vector<std::string>& args, int& exitCode) {
    return host::RunProgram(program, args, host::ScreenUse::kSharedScreen, exitCode);
  }
};

TEST_F(ProgramTest, ExitCodesAndFailures) {
  WriteC("PLAIN.TXT", "not a program");
  // An exit status keeps eight bits, so 300 comes back as 300 - 256 = 44. A program ended by
  // signal 15 reports 128 + 15 = 143, as shells do.
  struct Case {
    std::vector<std::string> argv;
    int error;
    int exitCode;
  } cases[] = {
      {{"/bin/sh", "-c", "exit 7"}, 0, 7},
      {{"/bin/sh", "-c", "exit 300"}, 0, 300 & 0xFF},
      {{"/bin/sh", "-c", "kill -TERM $$"}, 0, 128 + 15},
      {{"/nonexistent/program"}, dos::kErrFileNotFound, -1},
      {{C("PLAIN.TXT")}, dos::kErrAccessDenied, -1},
      {{C("")}, dos::kErrAccessDenied, -1},
  };
  for (const Case& c : cases) {
    // The start value shows that a launch that fails leaves the exit code untouched.
    int exitCode = -1;
    std::vector<std::string> args(c.argv.begin() + 1, c.argv.end());
    EXPECT_EQ(Run(c.argv[0], args, exitCode), c.error) << c.argv.back();
    EXPECT_EQ(exitCode, c.exitCode) << c.argv.back();
  }
}

// Arguments reach the program as they are: nothing is given to a shell.
TEST_F(ProgramTest, ArgumentsAreNeverInterpreted) {
  std::vector<std::string> args = {"a b", "$HOME", "\"q\"", ";x", "`id`", "*", "$(echo no)"};
  std::string out = Host("args.out");
  // After the script text, sh takes the next argument as $0, here the output file, and the rest as
  // "$@". printf repeats its format for each of them, giving one line per argument.
  std::vector<std::string> argv = {"-c", "printf '%s\\n' \"$@\" > \"$0\"", out};
  argv.insert(argv.end(), args.begin(), args.end());
  int exitCode = -1;
  ASSERT_EQ(Run("/bin/sh", argv, exitCode), 0);
  std::string expected;
  for (const std::string& a : args) expected += a + "\n";
  EXPECT_EQ(ReadHost(out), expected);
}

TEST_F(ProgramTest, RunsInTheHostFolderOfTheDosCurrentDirectory) {
  MakeC("My Games");
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\MY GAMES"), 0);
  int exitCode = -1;
  ASSERT_EQ(Run("/bin/sh", {"-c", "pwd > ../pwd.out"}, exitCode), 0);
  EXPECT_EQ(ReadHost(C("pwd.out")), C("My Games") + "\n");
  // A current directory that vanished: its nearest existing parent.
  rmdir(C("My Games").c_str());
  // DOS still has the removed folder as its current directory, so the child starts in the root of
  // C and writes its file there.
  ASSERT_EQ(Run("/bin/sh", {"-c", "pwd > pwd2.out"}, exitCode), 0);
  EXPECT_EQ(ReadHost(C("pwd2.out")), C("").substr(0, C("").size() - 1) + "\n");
}

TEST_F(ProgramTest, ChildSeesTheSessionsMachine) {
  int exitCode = -1;
  // The test command exits with 0 if the variable is not empty, so the exit code carries the
  // answer.
  ASSERT_EQ(Run("/bin/sh", {"-c", "test -n \"$TAMBRIL_MACHINE\""}, exitCode), 0);
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ProgramTest, FindProgram) {
  MakeC("BIN");
  WriteC("BIN/GAME.BAT", "x");
  WriteC("BIN/GAME.EXE", "x");
  WriteC("BIN/TOOL.EXE", "x");
  MakeScript("BIN/hostprog", "exit 0");
  WriteC("BIN/notexec", "x");
  WriteC("BIN/DATA.WAD", "x");
  // A name without extension may also be a host file without one, but then it needs the execute
  // bit, which is why HOSTPROG is found and NOTEXEC is not. A name with an extension is taken as
  // it stands, so DATA.WAD is found although it is no program. With an empty directory the name
  // brings its own path.
  struct Case {
    const char* dir;
    const char* name;
    int error;
    const char* found;
  } cases[] = {
      {"C:\\BIN", "GAME", 0, "C:\\BIN\\GAME.EXE"},  // .COM, .EXE, then .BAT
      {"C:\\BIN", "game.bat", 0, "C:\\BIN\\GAME.BAT"},
      {"C:\\BIN", "TOOL", 0, "C:\\BIN\\TOOL.EXE"},
      {"C:\\BIN", "HOSTPROG", 0, "C:\\BIN\\HOSTPROG"},
      {"C:\\BIN", "NOTEXEC", dos::kErrFileNotFound, ""},
      {"C:\\BIN", "DATA.WAD", 0, "C:\\BIN\\DATA.WAD"},
      {"C:\\BIN", "NONE", dos::kErrFileNotFound, ""},
      {"", "C:\\BIN\\TOOL", 0, "C:\\BIN\\TOOL.EXE"},
      {"C:\\NOSUCH", "GAME", dos::kErrPathNotFound, ""},
      {"F:\\", "GAME", dos::kErrInvalidDrive, ""},
  };
  for (const Case& c : cases) {
    std::string found;
    EXPECT_EQ(host::FindProgram(c.dir, c.name, found), c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(found, c.found) << c.name;
    }
  }
}

TEST_F(ProgramTest, RunDosProgramAndBatchFiles) {
  MakeScript("HELLO.EXE", "echo \"$@\" > hello.out; exit 3");
  MakeScript("COMMAND.COM", "echo \"$1|$2\" > batch.out");
  WriteC("GO.BAT", "@echo off");
  setenv("COMSPEC", "C:\\COMMAND.COM", 1);
  int exitCode = -1;
  ASSERT_EQ(host::RunDosProgram("c:\\hello.exe", {"one"}, host::ScreenUse::kSharedScreen, exitCode),
            0);
  EXPECT_EQ(exitCode, 3);
  EXPECT_EQ(ReadHost(C("hello.out")), "one\n");
  ASSERT_EQ(host::RunDosProgram("C:\\GO.BAT", {"x", "y"}, host::ScreenUse::kSharedScreen, exitCode),
            0);
  // The interpreter gets two arguments, "/c" and one string with the batch file and its arguments
  // joined by blanks; the bar shows where the first ends.
  EXPECT_EQ(ReadHost(C("batch.out")), "/c|C:\\GO.BAT x y\n");
  EXPECT_EQ(host::RunDosProgram("C:\\NONE.EXE", {}, host::ScreenUse::kSharedScreen, exitCode),
            dos::kErrFileNotFound);
  unsetenv("COMSPEC");
}

}  // namespace
