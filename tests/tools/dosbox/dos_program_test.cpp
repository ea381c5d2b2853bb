// DOS programs run through the command interpreter in the real DOSBox,
// headless: where their files land, ERRORLEVEL, batch files, the
// directories they leave, read-only drives, awkward folder names, redirected
// streams, the template, another DOSBox, and the refusals.
#include <sys/stat.h>

#include <filesystem>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/names.h"
#include "tests/tools/dosbox/dosbox_fixture.h"
#include "tools/dosbox/dosbox_names.h"

namespace dosbox_test {
namespace {

using command_test::RunResult;

class DosProgramTest : public DosboxTest {
 protected:
  void SetUp() override {
    DosboxTest::SetUp();
    if (IsSkipped()) return;
    MakeFolder("c/GAMES");
    Write("c/GAMES/WRITER.COM", WriterCom());
    ASSERT_EQ(dos::ChangeDirAndDrive("C:\\GAMES"), 0);
  }
};

TEST_F(DosProgramTest, RunsWithItsTailWritesOnItsDriveAndGivesItsExitCode) {
  RunResult result = Cmd("WRITER.COM -fast C:\\GAMES 50% \"a > b\"");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 42);  // the interpreter ends with ERRORLEVEL
  EXPECT_EQ(Read("c/GAMES/OUT.TXT"), " -fast C:\\GAMES 50% \"a > b\"");
  EXPECT_FALSE(Exists("c/GAMES/b"));
  EXPECT_EQ(Leftovers(), "") << "DOSBox's run leaves nothing in TMPDIR or the home folder";

  // Found on the DOS PATH by a lower-case name, it writes on the current
  // drive D: (the file needs no execute permission: DOS has none).
  MakeFolder("c/BIN");
  Write("c/BIN/WRITER.COM", WriterCom(7));
  setenv("TAMBRIL_DOS_PATH", "C:\\BIN", 1);
  ASSERT_EQ(dos::ChangeDirAndDrive("D:\\"), 0);
  result = Cmd("writer from the path");
  EXPECT_EQ(result.exitCode, 7);
  EXPECT_EQ(Read("d/OUT.TXT"), " from the path");
}

TEST_F(DosProgramTest, ABatchFileMixingProgramsAndCommandsRunsInOrder) {
  const int codes[] = {0, 9, 10, 99, 100, 199, 200, 255};
  std::string batch = "@ECHO OFF\r\nECHO start\r\n";
  for (int code : codes) {
    std::string name = "E" + std::to_string(code) + ".COM";
    ComSteps steps;
    steps.exitCode = code;
    Write("c/GAMES/" + name, AssembleCom(steps));
    batch += name + "\r\nIF ERRORLEVEL " + std::to_string(code) + " IF NOT ERRORLEVEL " +
             std::to_string(code + 1) + " ECHO code " + std::to_string(code) + "\r\n";
  }
  batch +=
      "MD SUB\r\nCD SUB\r\nC:\\GAMES\\WRITER.COM inside\r\nIF ERRORLEVEL 42 ECHO 42 in SUB\r\n"
      "TYPE OUT.TXT\r\nECHO.\r\nCD ..\r\nECHO end\r\n";
  Write("c/GAMES/MIXED.BAT", batch);
  RunResult result = Cmd("MIXED");
  EXPECT_EQ(result.out,
            "start\r\ncode 0\r\ncode 9\r\ncode 10\r\ncode 99\r\ncode 100\r\ncode 199\r\n"
            "code 200\r\ncode 255\r\n42 in SUB\r\n inside\r\nend\r\n");
  EXPECT_EQ(Read("c/GAMES/SUB/OUT.TXT"), " inside");
}

// D:\Long Folder is current on D:, the current drive; the program on C:
// enters Deep Sub there (by DOSBox's name), makes C: current and writes.
TEST_F(DosProgramTest, TheDirectoriesItLeavesAreTheMachines) {
  MakeFolder("d/Long Folder/Deep Sub");
  std::string longFolder = dos::DosNameOf(Host("d"), "Long Folder");
  std::string deepSub = dos::DosNameOf(Host("d/Long Folder"), "Deep Sub");
  ASSERT_EQ(dos::ChangeDirAndDrive("D:\\" + longFolder), 0);
  ComSteps steps;
  steps.changeDir = dosbox::DosboxNameOf(Host("d/Long Folder"), "Deep Sub");
  steps.selectDrive = 2;
  steps.writeTailTo = "HERE.TXT";
  steps.exitCode = 3;
  WriteCom("c/GAMES/MOVER.COM", steps);
  RunResult result = Cmd("C:\\GAMES\\MOVER.COM moved");
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(Read("c/GAMES/HERE.TXT"), " moved");
  EXPECT_EQ(dos::GetCurrentDrive(), 2);
  std::string dir;
  dos::GetCurrentDir(3, dir);
  EXPECT_EQ(dir, "D:\\" + longFolder + "\\" + deepSub);
  dos::GetCurrentDir(2, dir);
  EXPECT_EQ(dir, "C:\\GAMES");

  // A program that cannot enter a folder keeps the directories as they were.
  steps = {};
  steps.changeDir = "NOWHERE";
  WriteCom("c/GAMES/LOST.COM", steps);
  EXPECT_EQ(Cmd("LOST.COM").exitCode, 255);
  dos::GetCurrentDir(3, dir);
  EXPECT_EQ(dir, "D:\\" + longFolder + "\\" + deepSub);
}

TEST_F(DosProgramTest, ReadOnlyDrivesStayReadOnly) {
  MakeFolder("f");
  Write("d/KEEP.TXT", "kept");
  setenv("TAMBRIL_DRIVES", ("C=" + Host("c") + ";D=" + Host("d") + ";F=" + Host("f")).c_str(), 1);
  chmod(Host("d").c_str(), 0555);
  chmod(Host("f").c_str(), 0555);
  dos::ReloadDrives();
  ASSERT_EQ(dos::ChangeDirAndDrive("D:\\"), 0);
  RunResult result = Cmd("C:\\GAMES\\WRITER.COM refused");
  EXPECT_EQ(result.exitCode, 255) << "creating D:\\OUT.TXT must fail";
  EXPECT_FALSE(Exists("d/OUT.TXT"));
  EXPECT_EQ(Read("d/KEEP.TXT"), "kept");
  // D: and F: are not next to each other: DOSBox takes only one of them.
  EXPECT_EQ(result.out, "Drive F: is read-only and left out of DOSBox\r\n");
}

// Folders whose names a shell or DOSBox's own command line would split:
// blanks, quotes, ";" and "%", on the default drive map (C: in the data
// folder, H: the home folder, Z: the root, which DOSBox shows as Y:).
TEST_F(DosProgramTest, FolderNamesWithBlanksQuotesAndSemicolons) {
  std::string data = Host("data \"quoted\" 'single'; more %PATH%");
  std::string home = Host("home; of \"ann\"");
  std::filesystem::create_directories(data + "/tambril/C/GAMES");
  std::filesystem::create_directories(home);
  std::filesystem::copy_file(Host("c/GAMES/WRITER.COM"), data + "/tambril/C/GAMES/WRITER.COM");
  std::filesystem::copy_file(Host("c/GAMES/WRITER.COM"), home + "/TOOL.COM");
  unsetenv("TAMBRIL_DRIVES");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  dos::ReloadDrives();
  ASSERT_EQ(dos::ChangeDirAndDrive("C:\\GAMES"), 0);
  EXPECT_EQ(Cmd("WRITER.COM on C").exitCode, 42);
  EXPECT_EQ(Read(data.substr(root_.size() + 1) + "/tambril/C/GAMES/OUT.TXT"), " on C");
  ASSERT_EQ(dos::ChangeDirAndDrive("H:\\"), 0);
  EXPECT_EQ(Cmd("TOOL.COM on H").exitCode, 42);
  EXPECT_EQ(Read(home.substr(root_.size() + 1) + "/OUT.TXT"), " on H");
  EXPECT_EQ(dos::GetCurrentDrive(), 'H' - 'A');
}

TEST_F(DosProgramTest, RedirectedInputAndOutputReachTheProgram) {
  ComSteps printer;
  printer.print = "hello from DOS\r\n";
  WriteCom("c/GAMES/PRINTER.COM", printer);
  ComSteps copier;
  copier.copyInputTo = "COPY.TXT";
  WriteCom("c/GAMES/COPIER.COM", copier);
  Write("c/GAMES/IN.TXT", "typed ahead\r\n");
  EXPECT_EQ(Cmd("PRINTER.COM > CAP.TXT").out, "");
  EXPECT_EQ(Read("c/GAMES/CAP.TXT"), "hello from DOS\r\n");
  Cmd("COPIER.COM < IN.TXT");
  EXPECT_EQ(Read("c/GAMES/COPY.TXT"), "typed ahead\r\n");
  Cmd("PRINTER.COM | COPIER.COM");
  EXPECT_EQ(Read("c/GAMES/COPY.TXT"), "hello from DOS\r\n");
}

TEST_F(DosProgramTest, TheTemplateInTheHomeTunesDosbox) {
  Write("c/TAMBRIL/DOSBOX.CONF",
        "[cpu]\r\ncycles=fixed 10000\r\n[autoexec]\r\necho tuned>C:\\TUNED.TXT\r\n");
  EXPECT_EQ(Cmd("WRITER.COM").exitCode, 42);
  EXPECT_EQ(Read("c/TUNED.TXT"), "tuned\r\n");
}

TEST_F(DosProgramTest, AnotherDosboxAndNoDosbox) {
  WriteScript("other-dosbox",
              "#!/bin/sh\necho \"$1\" > '" + Host("other.log") + "'\nexec dosbox \"$@\"\n");
  setenv("TAMBRIL_DOSBOX", Host("other-dosbox").c_str(), 1);
  EXPECT_EQ(Cmd("WRITER.COM").exitCode, 42);
  EXPECT_EQ(Read("other.log"), "-conf\n");

  std::filesystem::remove(Host("c/GAMES/OUT.TXT"));
  WriteScript("closing-dosbox", "#!/bin/sh\necho 'Exit to error: Could not open the window'\n");
  setenv("TAMBRIL_DOSBOX", Host("closing-dosbox").c_str(), 1);
  RunResult result = Cmd("WRITER.COM");
  EXPECT_EQ(result.out,
            "DOSBox ended before this program did: C:\\GAMES\\WRITER.COM (Could not open the "
            "window)\r\n");
  EXPECT_EQ(result.exitCode, 0);

  setenv("TAMBRIL_DOSBOX", Host("no-such-dosbox").c_str(), 1);
  result = Cmd("WRITER.COM");
  EXPECT_EQ(result.out, "DOSBox is not installed: it is needed to run C:\\GAMES\\WRITER.COM\r\n");
  EXPECT_FALSE(Exists("c/GAMES/OUT.TXT"));
  EXPECT_EQ(Leftovers(), "");
}

TEST_F(DosProgramTest, NoDisplayRefusesTheRunAndStartsNothing) {
  WriteScript("marking-dosbox", "#!/bin/sh\ntouch '" + Host("started") + "'\n");
  setenv("TAMBRIL_DOSBOX", Host("marking-dosbox").c_str(), 1);
  for (const char* driver : {"", "x11"}) {
    if (*driver) {
      setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    RunResult result = Cmd("WRITER.COM");
    EXPECT_EQ(result.out,
              "No display for DOSBox: cannot show C:\\GAMES\\WRITER.COM\r\n"
              "(set DISPLAY, or SDL_VIDEODRIVER=dummy to run without a window)\r\n")
        << driver;
    EXPECT_EQ(result.exitCode, 0);
  }
  EXPECT_FALSE(Exists("started"));
  EXPECT_FALSE(Exists("c/GAMES/OUT.TXT"));
}

}  // namespace
}  // namespace dosbox_test
