#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/dos/dirs.h"
#include "launcher/handoff.h"
#include "launcher/launcher_loop.h"
#include "tests/shell/dos_sandbox.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// A home whose TAMBRILM.EXE and command interpreter are stand-ins that log
// what they were asked to do.
class LauncherTable : public ::testing::Test {
 protected:
  void SetUp() override {
    sb_.MakeDir("START");
    sb_.MakeDir("GAMES");
    sb_.MakeDir("probe");
    setenv("PROBE_DIR", sb_.Host("probe").c_str(), 1);
    setenv("COMSPEC", "C:\\START\\PROBE.COM", 1);
    fs::create_symlink(harness::ProgramPath("probe_comspec"), sb_.Host("START/PROBE.COM"));
  }

  // A home with the stand-in shell and a menu of its own, so that the
  // launcher's set-up adds no sample menu to it.
  void UseHome(const std::string& dosHome, const std::string& below) {
    if (!below.empty()) sb_.MakeDir(below);
    std::string folder = below.empty() ? sb_.Root() : sb_.Host(below);
    fs::create_symlink(harness::ProgramPath("probe_shell"), folder + "/TAMBRILM.EXE");
    std::ofstream(folder + "/TAMBRIL.MNU") << "[A] GROUP A\r\n";
    setenv("TAMBRIL", dosHome.c_str(), 1);
  }

  void Plan(const std::vector<std::string>& lines) {
    std::ofstream plan(sb_.Host("probe/plan.txt"));
    for (const std::string& line : lines) plan << line << "\n";
  }

  // Runs the launcher from C:\START; its exit code, what it wrote to standard
  // output kept in `output_`.
  int RunLauncherProgram() {
    dos::ChangeDirAndDrive("C:\\START");
    std::string out = sb_.Host("probe/stdout");
    int saved = dup(STDOUT_FILENO);
    int file = open(out.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    dup2(file, STDOUT_FILENO);
    close(file);
    int code = harness::Run(harness::ProgramPath("tambril"), {});
    dup2(saved, STDOUT_FILENO);
    close(saved);
    output_ = sb_.Read("probe/stdout");
    return code;
  }

  std::vector<std::string> Log(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(sb_.Host("probe/" + name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  sandbox::Sandbox sb_;
  std::string output_;
};

constexpr const char* kMessage = "Missing TAMBRILM.EXE!!!\r\n";

TEST_F(LauncherTable, EveryRowOfTheExitCodeTable) {
  struct Row {
    const char* what;
    std::vector<std::string> plan;
    size_t runs;
    std::vector<std::string> commands;
    bool message;
  };
  const std::string longLine(100, 'L');
  const Row rows[] = {
      {"209 starts the shell again at once", {"209|-|-", "1|x|-"}, 2, {}, false},
      {"0 with the file runs line 1, then the shell",
       {"0|DIR /W|-", "1|x|-"},
       2,
       {"[/c DIR /W] in C:\\MENU"},
       false},
      {"0 without the file", {"0|-|-"}, 1, {}, true},
      {"1 with the file ends silently", {"1|x|-"}, 1, {}, false},
      // The user quit: a settings file the shell could not write is no
      // missing shell.
      {"1 without the file ends silently too", {"1|-|-"}, 1, {}, false},
      {"2", {"2|x|-"}, 1, {}, true},
      {"3", {"3|x|-"}, 1, {}, true},
      {"100", {"100|x|-"}, 1, {}, true},
      {"208", {"208|x|-"}, 1, {}, true},
      {"210", {"210|x|-"}, 1, {}, true},
      {"255", {"255|x|-"}, 1, {}, true},
      {"an empty first line gives /c alone", {"0||-", "1|x|-"}, 2, {"[/c ] in C:\\MENU"}, false},
      {"a long first line is cut at 80",
       {"0|" + longLine + "|-", "1|x|-"},
       2,
       {"[/c " + longLine.substr(0, 80) + "] in C:\\MENU"},
       false},
      {"the command runs where the shell left, the shell starts at home",
       {"0|GO|C:\\GAMES", "1|x|-"},
       2,
       {"[/c GO] in C:\\GAMES"},
       false},
      {"several commands in a row",
       {"0|ONE|-", "209|-|-", "0|TWO|-", "1|x|-"},
       4,
       {"[/c ONE] in C:\\MENU", "[/c TWO] in C:\\MENU"},
       false},
  };
  UseHome("C:\\MENU", "MENU");
  for (const Row& row : rows) {
    Plan(row.plan);
    fs::remove(sb_.Host("probe/runs.log"));
    fs::remove(sb_.Host("probe/commands.log"));
    EXPECT_EQ(RunLauncherProgram(), 0) << row.what;
    std::vector<std::string> runs = Log("runs.log");
    EXPECT_EQ(runs.size(), row.runs) << row.what;
    for (const std::string& dir : runs) EXPECT_EQ(dir, "C:\\MENU") << row.what;
    EXPECT_EQ(Log("commands.log"), row.commands) << row.what;
    EXPECT_EQ(output_, row.message ? kMessage : "") << row.what;
    EXPECT_EQ(dos::CurrentPath(), "C:\\START") << row.what;
  }
}

// A shell ended by a signal is no missing shell: the launcher says which
// program ended by which signal and exits as a program ended by it would.
TEST_F(LauncherTable, AShellEndedBySignalIsReported) {
  UseHome("C:\\MENU", "MENU");
  for (int sig : {SIGTERM, SIGSEGV, SIGKILL}) {
    Plan({"signal " + std::to_string(sig) + "|x|-"});
    fs::remove(sb_.Host("probe/runs.log"));
    EXPECT_EQ(RunLauncherProgram(), 128 + sig);
    EXPECT_EQ(output_, ShellSignalMessage(sig) + "\r\n");
  }
  EXPECT_EQ(ShellSignalMessage(SIGTERM), "TAMBRILM.EXE ended by signal 15 (Terminated)");
}

TEST_F(LauncherTable, ADriveRootHomeReadsItsHandoffFileThere) {
  EXPECT_EQ(handoff::FilePath("C:\\"), "C:\\TAMBRIL.INI");
  EXPECT_EQ(handoff::FilePath("C:\\MENU"), "C:\\MENU\\TAMBRIL.INI");
  UseHome("C:\\", "");
  Plan({"0|ROOT|-", "1|x|-"});
  EXPECT_EQ(RunLauncherProgram(), 0);
  EXPECT_EQ(Log("commands.log"), std::vector<std::string>{"[/c ROOT] in C:\\"});
  EXPECT_EQ(output_, "");
}

TEST_F(LauncherTable, AHomeWithoutTheShellGivesTheMessage) {
  // On a drive that cannot be written the home cannot be set up either.
  sb_.MakeDir("EMPTY");
  setenv("TAMBRIL", "C:\\EMPTY", 1);
  chmod(sb_.Root().c_str(), 0555);
  EXPECT_EQ(RunLauncherProgram(), 0);
  chmod(sb_.Root().c_str(), 0755);
  EXPECT_EQ(output_, kMessage);
  EXPECT_FALSE(sb_.Exists("EMPTY/TAMBRILM.EXE"));
  EXPECT_EQ(dos::CurrentPath(), "C:\\START");
}

TEST_F(LauncherTable, WithoutTambrilTheStartDirectoryIsHome) {
  // The program itself always has TAMBRIL from the boot environment; the loop
  // alone shows the rule.
  fs::create_symlink(harness::ProgramPath("probe_shell"), sb_.Host("START/TAMBRILM.EXE"));
  unsetenv("TAMBRIL");
  Plan({"0|HERE|-", "1|x|-"});
  dos::ChangeDirAndDrive("C:\\START");
  EXPECT_EQ(RunLauncher(), 0);
  EXPECT_EQ(Log("runs.log"), (std::vector<std::string>{"C:\\START", "C:\\START"}));
  EXPECT_EQ(Log("commands.log"), std::vector<std::string>{"[/c HERE] in C:\\START"});
}

TEST_F(LauncherTable, NoCommandInterpreterSkipsTheCommand) {
  UseHome("C:\\MENU", "MENU");
  setenv("COMSPEC", "C:\\NOWHERE\\COMMAND.COM", 1);
  Plan({"0|LOST|-", "1|x|-"});
  EXPECT_EQ(RunLauncherProgram(), 0);
  EXPECT_EQ(Log("runs.log").size(), 2u);
  EXPECT_EQ(output_, "");
}

}  // namespace
}  // namespace launcher
