// A session in a real terminal is one process tree: killing the launcher
// alone, in the menu, in TAMBRILU or during a DOS command, leaves no program
// of the session running, no machine segment, and the terminal as it was;
// stopping the session gives the terminal back, continuing it repaints.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/harness/harness.h"
#include "tests/harness/tmux.h"
#include "tests/shell/dos_sandbox.h"
#include "tests/shell/pty_session.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Process {
  int pid, ppid;
  char state;  // as /proc shows it: R, S, T (stopped), Z (ended, not yet reaped)
};

std::vector<Process> AllProcesses() {
  std::vector<Process> all;
  DIR* proc = opendir("/proc");
  if (!proc) return all;
  while (dirent* e = readdir(proc)) {
    int pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::string stat = ReadFile("/proc/" + std::string(e->d_name) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    Process p{pid, 0, 0};
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &p.state, &p.ppid) == 2) all.push_back(p);
  }
  closedir(proc);
  return all;
}

// A process and everything below it.
std::vector<int> Tree(int root) {
  std::vector<Process> all = AllProcesses();
  std::vector<int> tree = {root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (const Process& p : all)
      if (p.ppid == tree[i]) tree.push_back(p.pid);
  return tree;
}

char StateOf(int pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 'Z' : stat[close + 2];
}

// A zombie has ended, whoever reaps it.
bool AnyAlive(const std::vector<int>& pids) {
  for (int pid : pids)
    if (StateOf(pid) != 'Z') return true;
  return false;
}

bool AllStopped(const std::vector<int>& pids) {
  for (int pid : pids)
    if (StateOf(pid) != 'T') return false;
  return true;
}

template <typename Done>
bool WaitUntil(Done done, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    char dir[] = "/tmp/tambril-session-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    dir_ = dir;
    mkdir((dir_ + "/seg").c_str(), 0700);
    drive_.Write(
        "TAMBRIL/TAMBRIL.MNU",
        sandbox::DosText({"[A] Tests",       "Calculator",  " C:\\TAMBRIL", " TAMBRILU.EXE -D-",
                          " the calculator", "Sleeper",     " C:\\TAMBRIL", " SLEEPER",
                          " sleeps",         "[B] GROUP B", "[C] GROUP C",  "[D] GROUP D",
                          "[E] GROUP E",     "[F] GROUP F", "[G] GROUP G",  "[H] GROUP H",
                          "[I] GROUP I",     "[J] GROUP J", "[K] GROUP K",  "[L] GROUP L"}));
    drive_.Write("TAMBRIL/SLEEPER", "#!/bin/sh\necho sleeping; sleep 30; echo woke\n");
    chmod(drive_.Host("TAMBRIL/SLEEPER").c_str(), 0755);
  }
  void TearDown() override {
    // Whatever of this test's session a failure left running or stopped.
    for (int pid : launcher_ > 0 ? Tree(launcher_) : std::vector<int>{})
      if (ReadFile("/proc/" + std::to_string(pid) + "/environ").find(Path("seg")) !=
          std::string::npos)
        kill(pid, SIGKILL);
    tmux_.reset();
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // The launcher started by a shell that notes the terminal's modes before
  // and after, and the launcher's exit code; `interactive` runs it from an
  // interactive bash with job control instead, typed at its prompt.
  void Start(bool interactive = false) {
    std::string env = "TMPDIR=" + Path("seg") + " TAMBRIL_DRIVES=C=" + drive_.Root() +
                      " TAMBRIL='C:\\TAMBRIL' COMSPEC='C:\\TAMBRIL\\COMMAND.COM'" +
                      " TAMBRIL_BEEP=off LC_ALL=C.UTF-8 TAMBRIL_CLOCK='" + harness::kDefaultClock +
                      "' ";
    std::string launcher = env + harness::ProgramPath("tambril");
    std::ofstream(Path("run.sh")) << "unset XDG_RUNTIME_DIR\ncd " << dir_
                                  << "\nstty -a > stty.before\necho $$ > sh.pid\n"
                                  << launcher << "\necho $? > code.tmp; mv code.tmp code\n"
                                  << "stty -a > stty.tmp; mv stty.tmp stty.after\nsleep 60\n";
    if (interactive) {
      std::ofstream(Path("launch.sh")) << launcher << "\n";
      tmux_ = std::make_unique<harness::Tmux>("cd " + dir_ + "; PS1='ready$ ' bash --norc -i");
      ASSERT_TRUE(tmux_->WaitFor("ready$"));
      tmux_->SendKeys({"-l", "stty -a > stty.before; . ./launch.sh\r"});
    } else {
      tmux_ = std::make_unique<harness::Tmux>("sh " + Path("run.sh"));
    }
    ASSERT_TRUE(tmux_->WaitFor("F3 Exit", 10));
    launcher_ = FindLauncher();
    ASSERT_GT(launcher_, 0);
    modesBefore_ = ReadFile(Path("stty.before"));
  }

  // The launcher of this test's session, found by its segment folder.
  int FindLauncher() {
    int found = 0;
    WaitUntil(
        [&] {
          DIR* proc = opendir("/proc");
          while (dirent* e = proc ? readdir(proc) : nullptr) {
            std::string base = "/proc/" + std::string(e->d_name);
            if (ReadFile(base + "/cmdline").rfind(harness::ProgramPath("tambril"), 0) != 0)
              continue;
            if (ReadFile(base + "/environ").find("TMPDIR=" + Path("seg")) == std::string::npos)
              continue;
            found = std::atoi(e->d_name);
          }
          if (proc) closedir(proc);
          return found > 0;
        },
        5);
    return found;
  }

  // The pane's terminal modes, as stty shows them.
  std::string PaneModes() {
    std::string out;
    FILE* p = popen(("stty -a -F " + tmux_->Query("#{pane_tty}")).c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
  }

  void ExpectTerminalGivenBack() {
    EXPECT_EQ(tmux_->Query("#{alternate_on}"), "0");
    EXPECT_EQ(tmux_->Query("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux_->Query("#{mouse_any_flag}"), "0");
  }

  bool SegmentLeft() {
    DIR* d = opendir(Path("seg").c_str());
    bool any = false;
    while (dirent* e = d ? readdir(d) : nullptr)
      if (e->d_name[0] != '.') any = true;
    if (d) closedir(d);
    return any;
  }

  sandbox::PtyDrive drive_{"TAMBRIL"};
  std::string dir_;
  std::unique_ptr<harness::Tmux> tmux_;
  int launcher_ = 0;
  std::string modesBefore_;
};

struct Kill {
  const char* name;
  int signal;
  const char* where;  // "menu", "tambrilu" or "command"
};

class SessionKill : public SessionTest, public ::testing::WithParamInterface<Kill> {};

TEST_P(SessionKill, NothingOfTheSessionOutlivesItsLauncher) {
  ASSERT_NO_FATAL_FAILURE(Start());
  std::string where = GetParam().where;
  if (where == "tambrilu") {
    tmux_->SendKeys({"Enter"});
    ASSERT_TRUE(tmux_->WaitFor("F2 Equation"));
  } else if (where == "command") {
    tmux_->SendKeys({"Right"});
    tmux_->SendKeys({"Enter"});
    ASSERT_TRUE(tmux_->WaitFor("sleeping"));
  }
  std::vector<int> session = Tree(launcher_);
  ASSERT_GE(session.size(), where == "menu" ? 2u : 3u);
  kill(launcher_, GetParam().signal);
  auto killed = Clock::now();
  EXPECT_TRUE(WaitUntil([&] { return !AnyAlive(session); }, 1.0))
      << "a program of the session still runs a second after the launcher was killed";
  double seconds = std::chrono::duration<double>(Clock::now() - killed).count();
  EXPECT_LT(seconds, 1.0);
  EXPECT_TRUE(WaitUntil([&] { return !SegmentLeft(); }, 1.0)) << "the machine segment is left";
  ASSERT_TRUE(WaitUntil([&] { return access(Path("code").c_str(), R_OK) == 0; }, 3));
  EXPECT_EQ(std::atoi(ReadFile(Path("code")).c_str()), 128 + GetParam().signal);
  // After SIGKILL the shell that started the launcher goes on at once, while
  // the session gives the terminal back: within the second.
  EXPECT_TRUE(WaitUntil([&] { return PaneModes() == modesBefore_; }, 1.0)) << PaneModes();
  ExpectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionKill,
                         ::testing::Values(Kill{"term_menu", SIGTERM, "menu"},
                                           Kill{"hup_menu", SIGHUP, "menu"},
                                           Kill{"kill_menu", SIGKILL, "menu"},
                                           Kill{"term_tambrilu", SIGTERM, "tambrilu"},
                                           Kill{"hup_tambrilu", SIGHUP, "tambrilu"},
                                           Kill{"kill_tambrilu", SIGKILL, "tambrilu"},
                                           Kill{"term_command", SIGTERM, "command"},
                                           Kill{"hup_command", SIGHUP, "command"},
                                           Kill{"kill_command", SIGKILL, "command"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, StoppedTheTerminalIsTheUsersContinuedTheScreenIsRedrawn) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tmux_->SendKeys({"Right"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<host::Cell> before = tmux_->Cells();
  std::vector<int> session = Tree(launcher_);
  kill(launcher_, SIGTSTP);
  ASSERT_TRUE(WaitUntil([&] { return AllStopped(session); }, 2));
  ExpectTerminalGivenBack();
  EXPECT_EQ(PaneModes(), modesBefore_);
  kill(launcher_, SIGCONT);
  std::vector<host::Cell> after;
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = tmux_->Cells();
        return after == before;
      },
      3))
      << "the screen is not redrawn cell for cell";
  EXPECT_EQ(tmux_->Query("#{alternate_on}"), "1");
  // Keys act again: F3 quits.
  tmux_->SendKeys({"F3"});
  ASSERT_TRUE(WaitUntil([&] { return access(Path("stty.after").c_str(), R_OK) == 0; }, 5));
  EXPECT_EQ(ReadFile(Path("code")), "0\n");
  EXPECT_EQ(ReadFile(Path("stty.after")), modesBefore_);
}

TEST_F(SessionTest, JobControlInBashStopsAndTakesTheSessionBack) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  std::vector<host::Cell> before = tmux_->Cells();
  kill(launcher_, SIGTSTP);
  ASSERT_TRUE(tmux_->WaitFor("Stopped"));
  ExpectTerminalGivenBack();
  tmux_->SendKeys({"-l", "fg\r"});
  EXPECT_TRUE(WaitUntil([&] { return tmux_->Cells() == before; }, 3))
      << "the screen is not redrawn after fg";
  tmux_->SendKeys({"F3"});
  ASSERT_TRUE(WaitUntil([&] { return tmux_->Query("#{alternate_on}") == "0"; }, 5));
  tmux_->SendKeys({"-l", "echo $? > code\r"});
  ASSERT_TRUE(WaitUntil([&] { return access(Path("code").c_str(), R_OK) == 0; }, 5));
  EXPECT_EQ(ReadFile(Path("code")), "0\n");
}

}  // namespace
