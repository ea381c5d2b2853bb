// Killing a program at random moments while it rewrites the menu file or the
// settings file never loses either: the next start finds the old or the new
// file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "base/text.h"
#include "shell/menu/menu_file/menu_group.h"
#include "shell/menu/menu_file/menu_replace.h"
#include "shell/menu/menu_file/text_file.h"
#include "shell/menu/settings.h"
#include "shell/menu/shell_state.h"
#include "tests/shell/dos_sandbox.h"
#include "tests/shell/torture_steps.h"

namespace menu {
namespace {

constexpr int kKills = 200;

// Starts the rewriter in a process group of its own, so that the command
// interpreter it runs dies with it.
pid_t StartRewriter(const char* mode) {
  std::string program = harness::ProgramPath("menu_rewriter");
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    execl(program.c_str(), program.c_str(), mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);
  return pid;
}

void KillGroup(pid_t pid) {
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Let orphans of the group (if any escaped the kill) be gone.
  while (waitpid(-pid, &status, WNOHANG) > 0) {
  }
}

std::string BaseMenu() {
  std::vector<std::string> lines = DefaultMenuLines();
  lines[0] = "[A] Kept";
  lines.insert(lines.begin() + 1, {"Base", " C:\\", " BASE.BAT", " always there"});
  lines.insert(lines.begin() + 6, {"Chess", " C:\\G", " CHESS", " ", "Golf", " C:\\G", " GOLF", " ",
                                   "Zork", " C:\\G", " ZORK", " "});
  return JoinTextLines(lines);
}

TEST(RewriteTorture, KillsDuringMenuRewritesNeverLoseTheMenu) {
  sandbox::Sandbox sb;
  sb.Write("TAMBRIL/TAMBRIL.MNU", BaseMenu());
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayUs(500, 40000);
  int restored = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t pid = StartRewriter("menu");
    usleep(delayUs(random));
    KillGroup(pid);

    bool menuThere = sb.Exists("TAMBRIL/TAMBRIL.MNU");
    shell = ShellState{};
    shell.groupNo = 2;
    ASSERT_EQ(LoadGroup(), 0);
    if (!menuThere) ++restored;
    std::string text = sb.Read("TAMBRIL/TAMBRIL.MNU");
    ASSERT_TRUE(IsWholeMenuFile(text)) << "kill " << kill << ":\n" << text;
    EXPECT_EQ(menuGroup.groupNames[0], " Kept") << kill;
    ASSERT_EQ(menuGroup.entryCount, 3) << kill << ":\n" << text;
    EXPECT_EQ(menuGroup.entries[2].title, "Zork") << kill;
    std::vector<std::string> lines = base::SplitDosLines(text, 255);
    EXPECT_TRUE(lines.size() == 28 || lines.size() == 32) << kill << ":\n" << text;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Base"), 1) << kill;
  }
  // Not asserted (timing decides), but shown: how often the menu had to be
  // brought back from "$$$$.$$$".
  RecordProperty("restored", restored);
}

TEST(RewriteTorture, KillsDuringSettingsWritesLeaveOldOrNew) {
  sandbox::Sandbox sb;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayUs(200, 15000);
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t pid = StartRewriter("settings");
    usleep(delayUs(random));
    KillGroup(pid);
    if (!sb.Exists("TAMBRIL/TAMBRIL.INI")) continue;  // killed before the first write
    std::string text = sb.Read("TAMBRIL/TAMBRIL.INI");
    ASSERT_EQ(base::SplitDosLines(text, 255).size(), 21u) << kill << ":\n" << text;
    ShellState s;
    s.startDir = "C:\\TAMBRIL";
    ParseSettings(text, s);
    bool odd = s.command == "ODD.BAT" && s.groupNo == 12;
    bool even = s.command == "EVEN.BAT" && s.groupNo == 3;
    EXPECT_TRUE(odd || even) << kill << ":\n" << text;
  }
}

// Every editing command, killed at random moments: the menu file is always
// one of the states its steps go through, never a mixture or a loss.
class EditingTorture : public ::testing::TestWithParam<std::string> {};

TEST_P(EditingTorture, KillsLeaveTheOldMenuOrTheNew) {
  constexpr int kEditKills = 100;
  const std::string mode = GetParam();
  sandbox::Sandbox sb;
  const char* menuPath = "TAMBRIL/TAMBRIL.MNU";
  // The states, learnt by taking the same steps here.
  sb.Write(menuPath, torture::BaseMenu());
  std::set<std::string> states{torture::BaseMenu()};
  for (int i = 0; i < 8; ++i) {
    torture::Step(mode, i);
    states.insert(sb.Read(menuPath));
  }
  ASSERT_GE(states.size(), 2u) << mode << ": the steps change nothing";
  sb.Write(menuPath, torture::BaseMenu());

  std::set<std::string> seen;
  std::mt19937 random(std::hash<std::string>{}(mode));
  std::uniform_int_distribution<int> delayUs(500, 40000);
  for (int kill = 0; kill < kEditKills; ++kill) {
    pid_t pid = StartRewriter(mode.c_str());
    usleep(delayUs(random));
    KillGroup(pid);
    shell = ShellState{};
    ASSERT_EQ(LoadGroup(), 0);  // brings back a replacement cut short
    std::string text = sb.Read(menuPath);
    ASSERT_TRUE(states.count(text)) << mode << ", kill " << kill << ":\n" << text;
    seen.insert(text);
  }
  // Not asserted (timing decides), but shown: how many of the states the
  // kills found.
  RecordProperty("states_seen", static_cast<int>(seen.size()));
}

INSTANTIATE_TEST_SUITE_P(EveryEditingCommand, EditingTorture,
                         ::testing::ValuesIn(torture::EditingModes()), [](const auto& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace menu
