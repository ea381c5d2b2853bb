// Starting programs: the search order, host paths for host programs, DOS
// arguments for the system's own, ERRORLEVEL, and file names that a shell
// would read as code.
#include "host/dos/dirs.h"
#include "host/dos/names.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

// Starts a probe program through the interpreter and reads from its log which folder and arguments
// it was really given. SetUp puts the probe in C:\BIN and sets the DOS path to C:\BIN and
// C:\TAMBRIL. Where a program lies decides its arguments: one in C:\BIN gets host paths, one in
// C:\TAMBRIL gets the DOS text as typed.
class ProgramsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    MakeFolder("c/X");
    MakeFolder("c/BIN");
    Write("c/X/A.TXT", "a");
    Write("c/X/Long name.txt", "long");
    InstallProbe("c/BIN/PROBE");
    setenv("TAMBRIL_DOS_PATH", "C:\\BIN;C:\\TAMBRIL", 1);
  }
};

TEST_F(ProgramsTest, HostProgramsGetHostPathsAndNames) {
  std::string alias = dos::ShortAlias("Long name.txt", 1);
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\X"), 0);
  RunResult result =
      Cmd("PROBE C:\\X\\" + alias + " " + alias + " a.txt /w -x NEW.TXT C:\\X . \"A.TXT\" NUL");
  EXPECT_EQ(result.out, "probe ran\n");
  std::string x = Host("c/X");
  // A word that names an existing file or folder becomes its host name: the bare alias gives "Long
  // name.txt" and a.txt gives A.TXT. Switches, "." and NEW.TXT, which does not exist, pass
  // unchanged; quotes are dropped and NUL becomes /dev/null.
  EXPECT_EQ(TakeProbeLog(), "cwd=" + x + "\narg=" + x + "/Long name.txt\narg=Long name.txt\n" +
                                "arg=A.TXT\narg=/w\narg=-x\narg=NEW.TXT\narg=" + x +
                                "\narg=.\narg=A.TXT\narg=/dev/null\n");
}

TEST_F(ProgramsTest, SystemProgramsGetDosArguments) {
  InstallProbe("c/TAMBRIL/PKUNZIP");
  MakeFolder("c/GAMES");
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\GAMES"), 0);
  // ">NUL" is glued to the last argument, and must be split off as a redirection and not reach the
  // program.
  EXPECT_EQ(Cmd("pkunzip -o -d -Jrhs GOLF C:\\GAMES\\GOLF>NUL").out, "");
  EXPECT_EQ(TakeProbeLog(), "cwd=" + Host("c/GAMES") +
                                "\narg=-o\narg=-d\narg=-Jrhs\narg=GOLF\narg=C:\\GAMES\\GOLF\n");
  EXPECT_EQ(Cmd("pkunzip -@zip.tmp C:\\GAMES\\GOLF.ZIP> zip.tmp").out, "");
  // The redirection target typed as zip.tmp is created under its upper-case DOS name.
  EXPECT_EQ(Read("c/GAMES/ZIP.TMP"), "probe ran\n");
  EXPECT_EQ(TakeProbeLog(),
            "cwd=" + Host("c/GAMES") + "\narg=-@zip.tmp\narg=C:\\GAMES\\GOLF.ZIP\n");
}

struct SearchCase {
  const char* line;
  const char* output;
  // A command that cannot be found or executed still ends with 0 here; only a program that ran
  // brings its own code.
  int exitCode;
};

TEST_F(ProgramsTest, SearchOrderAndMessages) {
  InstallProbe("c/BIN/TOOL.EXE");
  Write("c/BIN/BAD.EXE", "not a program");
  Write("c/X/NOTES.TXT", "text");
  // From D: the bare names can only be found through the path. C:PROBE names a drive, so the path
  // is not searched and C:\BIN\PROBE stays unfound.
  ASSERT_EQ(dos::ChangeDirAndDrive("D:\\"), 0);
  const SearchCase cases[] = {
      {"probe exit=4", "probe ran\n", 4},
      {"tool exit=5", "probe ran\n", 5},
      {"TOOL.EXE", "probe ran\n", 0},
      {"C:\\BIN\\PROBE exit=2", "probe ran\n", 2},
      {"C:PROBE", "Bad command or file name\r\n", 0},
      {"bad", "Cannot execute C:\\BIN\\BAD.EXE\r\n", 0},
      {"nosuchprogram", "Bad command or file name\r\n", 0},
      {"C:\\X\\NOTES.TXT", "Bad command or file name\r\n", 0},
      {"false", "", 1},
      {"true", "", 0},
      {"command /c echo nested", "nested\r\n", 0},
  };
  for (const SearchCase& c : cases) {
    RunResult result = Cmd(c.line);
    EXPECT_EQ(result.out, c.output) << c.line;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.line;
  }
}

TEST_F(ProgramsTest, NamesThatAShellWouldRunAreJustFiles) {
  const std::vector<std::string> names = {"a;rm -rf x", "it's $HOME.txt", "q\"uote`s`.txt",
                                          "$(touch pwned)"};
  // A folder to lose: if the name "a;rm -rf x" ever ran as shell code, x and keep.txt would be
  // gone.
  MakeFolder("c/X/x");
  Write("c/X/x/keep.txt", "keep");
  for (const std::string& name : names) Write("c/X/" + name, "data of " + name);
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\X"), 0);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string alias = dos::DosNameOf(Host("c/X"), name);
    // The test must stop on an empty alias, or the DEL below would name the whole folder C:\X.
    ASSERT_FALSE(alias.empty());
    EXPECT_EQ(Cmd("type " + alias).out, "data of " + name);
    EXPECT_EQ(Cmd("copy " + alias + " D:\\").out, "        1 file(s) copied\r\n");
    EXPECT_EQ(Read("d/" + name), "data of " + name);
    Cmd("PROBE " + alias);
    // The program must get the odd host name as one argument, with nothing in it split or
    // expanded.
    EXPECT_EQ(TakeProbeLog(), "cwd=" + Host("c/X") + "\narg=" + name + "\n");
    EXPECT_EQ(Cmd("del C:\\X\\" + alias + ">NUL").out, "");
    EXPECT_FALSE(Exists("c/X/" + name));
  }
  Write("c/X/a;rm -rf x", "again");
  // In quotes the long host name can be typed itself, with its blanks and semicolon, in place of
  // the alias.
  EXPECT_EQ(Cmd("del \"a;rm -rf x\"").out, "");
  EXPECT_FALSE(Exists("c/X/a;rm -rf x"));
  EXPECT_EQ(Read("c/X/x/keep.txt"), "keep");
  EXPECT_TRUE(Exists("c/X/A.TXT"));
  // Running "$(touch pwned)" would leave this file in the working folder, so both C:\X and the
  // temporary root are checked.
  EXPECT_FALSE(Exists("c/X/pwned"));
  EXPECT_FALSE(Exists("pwned"));
}

}  // namespace
}  // namespace command_test
