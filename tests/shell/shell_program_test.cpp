// TAMBRILM as a program: first start, quit, the handoff of a batch file and a
// host program, the round trip through the launcher, and every refusal of a
// run from its real situation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "host/dos/dirs.h"
#include "shell/menu/menu_file/text_file.h"
#include "tests/shell/dos_sandbox.h"
#include "tui/input.h"

namespace {

using harness::Script;
using sandbox::DosText;

std::vector<std::string> IniLines(const sandbox::Sandbox& sb) {
  return base::SplitDosLines(sb.Read("TAMBRIL/TAMBRIL.INI"), 255);
}

// The result is the shell's exit code: 1 after quitting with F3, 0 after handing a command off.
int RunShell(const Script& script) {
  return harness::Run(harness::ProgramPath("tambrilm"), {}, script);
}

TEST(ShellProgram, FirstStartCreatesTheDefaultsAndQuits) {
  sandbox::Sandbox sb;
  EXPECT_EQ(RunShell(Script().Key(tui::kKeyF3)), 1);
  std::vector<std::string> expected = {"0",  "0",    "0",    "0",    "1",    "1",    "0",
                                       "48", "C:\\", "C:\\", "2",    "0",    "0",    "7",
                                       "6",  "176",  "C:\\", "C:\\", "C:\\", "C:\\", "1"};
  EXPECT_EQ(IniLines(sb), expected);
  // The default menu is one heading line for each of the twelve groups, without entries.
  EXPECT_EQ(base::SplitDosLines(sb.Read("TAMBRIL/TAMBRIL.MNU"), 80).size(), 12u);
  EXPECT_EQ(harness::Attr(4, 3), 0x4F);  // group A highlighted
  EXPECT_EQ(harness::Text(27, 10, 27), " The Menu Group A Is Empty ");
  EXPECT_EQ(dos::CurrentPath(), "C:\\TAMBRIL");
}

TEST(ShellProgram, StartingRunsNoCommandInterpreter) {
  // The mode is set in the shell itself: a start and a quit run nothing.
  sandbox::Sandbox sb;
  // COMSPEC is pointed at a logging program inside the sandbox, and COMSPEC_LOG names the file it
  // writes to. The shell inherits both, so a log that does not exist after the run shows that no
  // interpreter was started.
  std::filesystem::create_symlink(harness::ProgramPath("logging_comspec"),
                                  sb.Host("TAMBRIL/LOGCOM.COM"));
  setenv("COMSPEC", "C:\\TAMBRIL\\LOGCOM.COM", 1);
  setenv("REAL_COMSPEC", harness::ProgramPath("command").c_str(), 1);
  setenv("COMSPEC_LOG", sb.Host("comspec.log").c_str(), 1);
  EXPECT_EQ(RunShell(Script().Key(tui::kKeyF3)), 1);
  EXPECT_FALSE(sb.Exists("comspec.log")) << sb.Read("comspec.log");
  EXPECT_EQ(harness::Attr(4, 3), 0x4F);  // the menu was drawn
}

TEST(ShellProgram, QuitClearsTheHandoffLines) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.INI",
           DosText({"GAME.EXE", "RUNZIP", "C:\\GAMES", "GAME", "1",    "1",    "5",
                    "0",        "C:\\",   "C:\\",      "2",    "9",    "0",    "7",
                    "6",        "176",    "C:\\",      "C:\\", "C:\\", "C:\\", "1"}));
  sb.MakeDir("GAMES");  // no GAMES\GAME left unpacked: nothing to pack back
  EXPECT_EQ(RunShell(Script().Key(tui::kKeyF3)), 1);
  std::vector<std::string> lines = IniLines(sb);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(lines[6], "0");
  EXPECT_EQ(lines[7], "48");
  EXPECT_EQ(lines[11], "0");
}

TEST(ShellProgram, HandingOffABatchFile) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Hello", "C:\\GAMES", "HELLO.BAT /Q"));
  sb.Write("GAMES/HELLO.BAT", "@ECHO hello\r\n");
  EXPECT_EQ(RunShell(Script().Keys("c").Key(tui::kKeyEnter)), 0);
  std::vector<std::string> lines = IniLines(sb);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "HELLO.BAT /Q");
  EXPECT_EQ(lines[1], "0");
  EXPECT_EQ(lines[2], "C:\\GAMES");
  EXPECT_EQ(lines[3], "0");
  EXPECT_EQ(lines[4], "1");
  EXPECT_EQ(lines[5], "3");
  EXPECT_EQ(dos::CurrentPath(), "C:\\GAMES");
  // The command on the cleared screen.
  EXPECT_EQ(harness::Row(1), "HELLO.BAT /Q" + std::string(68, ' '));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(harness::Row(row), std::string(80, ' ')) << row;
}

// The launcher starts the shell, runs the chosen command, and starts the shell again. A single
// script feeds both shell runs: c and Enter go to the first, F3 to the second.
TEST(ShellProgram, RoundTripsThroughTheLauncher) {
  struct {
    const char* what;
    std::string command;
    std::string program;  // file below GAMES
    std::string content;
    // Set for the host program, which needs the execute bit and is also checked for having
    // received its argument.
    bool executable;
    std::string ranFile;
  } cases[] = {
      {"batch file", "HELLO.BAT", "GAMES/HELLO.BAT", "@ECHO ran> RAN.TXT\r\n", false, "RAN.TXT"},
      {"host program without extension", "hostprog arg", "GAMES/hostprog",
       "#!/bin/sh\necho \"$1\" > HOSTRAN.TXT\n", true, "HOSTRAN.TXT"},
  };
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Runner", "C:\\GAMES", c.command));
    sb.Write(c.program, c.content);
    if (c.executable) chmod(sb.Host(c.program).c_str(), 0755);
    // The root differs from both the shell's directory and the command's, so the last check can
    // tell that the launcher returned to where it was started.
    dos::ChangeDirAndDrive("C:\\");
    // Pick C, run the entry, and quit the shell when it is back.
    int code = harness::Run(harness::ProgramPath("tambril"), {},
                            Script().Keys("c").Key(tui::kKeyEnter).Key(tui::kKeyF3));
    // The launcher ends with 0 here, although the shell alone returns 1 when F3 quits it.
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_TRUE(sb.Exists("GAMES/" + c.ranFile)) << c.what;  // it ran in its directory
    if (c.executable) {
      EXPECT_EQ(sb.Read("GAMES/" + c.ranFile), "arg\n") << c.what;
    }
    // Back on the same group and entry.
    EXPECT_EQ(harness::Attr(42, 3), 0x4F) << c.what << "\n" << harness::Dump();
    EXPECT_EQ(harness::Text(3, 15, 18), " Runner           ") << c.what;
    EXPECT_EQ(harness::Attr(3, 15), 0x4F) << c.what;
    EXPECT_EQ(IniLines(sb)[5], "3") << c.what;
    EXPECT_EQ(dos::CurrentPath(), "C:\\") << c.what;  // the launcher's start directory
  }
}

// One reason for refusing a run, together with the state of the drive that causes it. The arrange
// member is a plain function pointer, so the lambdas in the table cannot capture and get the
// sandbox as their argument. windowLeft is the column where the message window's left corner is
// expected.
struct Refusal {
  const char* what;
  std::string command;
  std::string message;
  void (*arrange)(const sandbox::Sandbox& sb);
  int windowLeft;
};

// The cases follow the obstacles a run can meet: no directory, no program, no archive, an archive
// that is read-only, and one that yields no files. Each drive is arranged so that the obstacles
// before the tested one are out of the way; the missing archive case, for example, creates GAMES
// first.
TEST(ShellProgram, EveryRefusalFromItsRealSituation) {
  const Refusal cases[] = {
      {"missing directory", "GAME", "Directory C:\\GAMES Not Found", [](const sandbox::Sandbox&) {},
       16},
      {"missing program", "GAME /X", "File GAME Not Found",
       [](const sandbox::Sandbox& sb) { sb.Write("GAMES/GAME.TXT", "x"); }, 16},
      {"missing archive", "RUNZIP GOLF GOLF.EXE", "GOLF.ZIP not found",
       [](const sandbox::Sandbox& sb) { sb.MakeDir("GAMES"); }, 16},
      {"read-only archive", "RUNZIP GOLF GOLF.EXE", "GOLF.ZIP is in READ-ONLY mode",
       [](const sandbox::Sandbox& sb) {
         // The archive exists but loses its write permission, which the shell reports as READ-ONLY
         // mode before it tries to unpack.
         sb.Write("GAMES/GOLF.ZIP", "PK");
         chmod(sb.Host("GAMES/GOLF.ZIP").c_str(), 0444);
       },
       16},
      {"an archive that unpacks nothing (ZIP)", "RUNZIP GOLF GOLF.EXE", "ERROR...Possible Bad File",
       [](const sandbox::Sandbox& sb) { sb.Write("GAMES/GOLF.ZIP", "not an archive at all"); }, 16},
      {"an archive that unpacks nothing (ARJ)", "RUNARJ GOLF GOLF.EXE",
       "ERROR...Possible Security File or Bad File",
       [](const sandbox::Sandbox& sb) { sb.Write("GAMES/GOLF.ARJ", "not an archive at all"); }, 16},
  };
  for (const Refusal& c : cases) {
    sandbox::Sandbox sb;
    sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", c.command));
    // The drive starts with just the menu, so a case that arranges nothing leaves C:\GAMES
    // missing.
    c.arrange(sb);
    // The script ends while the message waits for its key.
    RunShell(Script().Keys("c").Key(tui::kKeyEnter));
    std::string row = harness::Row(12);
    EXPECT_NE(row.find(c.message), std::string::npos) << c.what << "\n" << harness::Dump();
    // The message is centred on column 40, with the half length rounded down. The 18 characters of
    // "GOLF.ZIP not found" start at 40 - 9 = 31.
    int at = 40 - static_cast<int>(c.message.size()) / 2;
    EXPECT_EQ(harness::Text(at, 12, static_cast<int>(c.message.size())), c.message) << c.what;
    EXPECT_EQ(harness::Attr(at, 12), 0x4F) << c.what;
    EXPECT_EQ(harness::Char(c.windowLeft, 11), 0xC9) << c.what;
    // This has to be an ASSERT, because back() on an empty list of beeps is undefined.
    ASSERT_FALSE(harness::Beeps().empty()) << c.what;
    EXPECT_EQ(harness::Beeps().back().freq, 2000) << c.what;
    EXPECT_EQ(IniLines(sb)[0], "0") << c.what;  // nothing handed off
  }
}

TEST(ShellProgram, ATooLargeArchiveIsRefusedForSpace) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", "RUNZIP GOLF GOLF.EXE"));
  sb.MakeDir("GAMES");
  // 700 MB without taking the space: three and a quarter times that is past
  // what any drive can report free (and past 32 bits).
  { std::ofstream(sb.Host("GAMES/GOLF.ZIP")); }
  // truncate resizes only a file that exists, so the stream above creates it first and is closed
  // by the end of its block.
  ASSERT_EQ(truncate(sb.Host("GAMES/GOLF.ZIP").c_str(), 700LL * 1000 * 1000), 0);
  RunShell(Script().Keys("c").Key(tui::kKeyEnter));
  EXPECT_EQ(harness::Char(15, 11), 0xC9);
  EXPECT_EQ(harness::Text(35, 11, 10), " C:\\GAMES ");
  EXPECT_EQ(harness::Attr(35, 11), 0x4B);
  std::string message = "Not Enough Disk Space To Run GOLF.ZIP";
  // The message has 37 characters, and 37 / 2 rounds down to 18, so it starts at column 22. It
  // stands on row 13, one row lower than the other refusals.
  EXPECT_EQ(harness::Text(40 - 18, 13, 37), message) << harness::Dump();
  EXPECT_EQ(harness::Attr(40 - 18, 13), 0x4F);
}

}  // namespace

namespace {

TEST(ShellProgram, ADamagedSettingsFileStartsOnDefaults) {
  const std::string goodTail[] = {"C:\\", "C:\\", "2",    "0",    "0",    "7", "6",
                                  "176",  "C:\\", "C:\\", "C:\\", "C:\\", "1"};
  struct {
    const char* what;
    std::vector<std::string> head;  // lines 1 to 8
    bool tail;
    int group, entry;
  } cases[] = {
      {"group 0", {"0", "0", "0", "0", "1", "0", "0", "48"}, true, 1, 1},
      {"group 200", {"0", "0", "0", "0", "1", "200", "0", "48"}, true, 1, 1},
      {"entry past the group", {"0", "0", "0", "0", "40", "3", "0", "48"}, true, 3, 1},
      {"letters for numbers", {"0", "0", "0", "0", "two", "C", "x", "y"}, true, 1, 1},
      {"missing lines", {"0", "0"}, false, 1, 1},
      {"empty file", {}, false, 1, 1},
  };
  for (const auto& c : cases) {
    sandbox::Sandbox sb;
    sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", "GOLF"));
    std::string ini;
    for (const std::string& line : c.head) ini += line + "\r\n";
    if (c.tail)
      for (const std::string& line : goodTail) ini += line + "\r\n";
    sb.Write("TAMBRIL/TAMBRIL.INI", ini);
    EXPECT_EQ(RunShell(Script().Key(tui::kKeyF3)), 1) << c.what;
    std::vector<std::string> lines = IniLines(sb);
    // Quitting writes the file out in full, even when it was read with two lines or none. The
    // ASSERT guards the indexing below.
    ASSERT_EQ(lines.size(), 21u) << c.what;
    EXPECT_EQ(lines[4], std::to_string(c.entry)) << c.what;
    EXPECT_EQ(lines[5], std::to_string(c.group)) << c.what;
    EXPECT_EQ(lines[7], "48") << c.what;
  }
}

// Command code 160: the shell opens straight into the file manager; Esc
// there comes back to the menu.
TEST(ShellProgram, APendingFileManagerOpensAtStartAndEscComesBackToTheMenu) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU", sandbox::GamesMenu("Golf", "C:\\GAMES", "GOLF"));
  sb.Write("TAMBRIL/TAMBRIL.INI",
           DosText({"0", "0", "0", "0", "1",   "3",    "0",    "160",  "C:\\", "C:\\", "2",
                    "0", "0", "7", "6", "176", "C:\\", "C:\\", "C:\\", "C:\\", "1"}));
  EXPECT_EQ(RunShell(Script().Key(tui::kKeyEsc).Key(tui::kKeyF3)), 1);
  EXPECT_EQ(harness::Attr(42, 3), 0x4F);  // the group list is there, C highlighted
  EXPECT_EQ(harness::Text(3, 15, 5), " Golf");
}

}  // namespace
