/*
 * Runs the launcher in a tmux pane with a menu, drive and temporary folder of its own, and watches
 * it from outside. The constructor lays out the folder and the menu; Start then writes shell
 * scripts, opens the pane and looks up the launcher's pid, so whatever uses the pane has to come
 * after it. Scripts and tests talk through small files in that folder, while process state comes
 * from /proc. The segment folder's unique path in a process's environment tells this session's
 * processes from others.
 */
#include "tests/launcher/tmux_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"

namespace session {

// Read with POSIX calls: the files of /proc vanish with their process.
std::string ReadFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

namespace {

struct Process {
  pid_t pid, ppid;
};

std::vector<Process> AllProcesses() {
  std::vector<Process> all;
  DIR* proc = opendir("/proc");
  while (dirent* e = proc ? readdir(proc) : nullptr) {
    pid_t pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::string stat = ReadFile("/proc/" + std::string(e->d_name) + "/stat");
    // The process name may itself contain spaces or ')', so fields count from the last one: "7 (a)
    // b) S 1" gives state S and parent 1.
    size_t close = stat.rfind(')');
    char state = 0;
    int ppid = 0;
    if (close != std::string::npos &&
        std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2)
      all.push_back({pid, ppid});
  }
  if (proc) closedir(proc);
  return all;
}

}  // namespace

// The list grows while it is walked, by index because push_back may move it: with 11 and 12 below
// 10, and 13 below 11, it goes {10}, {10, 11, 12}, {10, 11, 12, 13}.
std::vector<pid_t> Tree(pid_t root) {
  std::vector<Process> all = AllProcesses();
  std::vector<pid_t> tree = {root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (const Process& p : all)
      if (p.ppid == tree[i]) tree.push_back(p.pid);
  return tree;
}

char StateOf(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  // In "7 (sh) T 1" the ')' is at 5 and the state at 7. An empty text, from a process already
  // gone, gives Z.
  return close == std::string::npos || close + 2 >= stat.size() ? 'Z' : stat[close + 2];
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, for a condition met during the final sleep.
  return done();
}

TmuxSession::TmuxSession(const std::vector<Entry>& entries) {
  char dir[] = "/tmp/tambril-session-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  dir_ = dir;
  mkdir(Path("seg").c_str(), 0700);
  std::string menu = "[A] Tests\r\n";
  // The entry Second with command X becomes the lines "Second", " C:\TAMBRIL", " X" and " Second".
  for (const Entry& e : entries)
    menu += e.name + "\r\n " + e.dir + "\r\n " + e.command + "\r\n " + e.name + "\r\n";
  for (char g = 'B'; g <= 'L'; ++g) menu += std::string("[") + g + "] GROUP " + g + "\r\n";
  drive_.Write("TAMBRIL/TAMBRIL.MNU", menu);
}

// A launcher_ of 0 must not reach Tree, which would collect processes whose parent is 0, far
// outside this session. The folder goes last because the pane's scripts write into it.
TmuxSession::~TmuxSession() {
  // Whatever of this session a failure left running or stopped.
  for (pid_t pid : launcher_ > 0 ? Tree(launcher_) : std::vector<pid_t>{})
    if (ReadFile("/proc/" + std::to_string(pid) + "/environ").find(Path("seg")) !=
        std::string::npos)
      kill(pid, SIGKILL);
  tmux_.reset();
  std::system(("rm -rf " + dir_).c_str());
}

// o.env comes last and after the unset, so a NO_COLOR=1 given there still reaches the launcher,
// and a repeated name overrides the default.
void TmuxSession::WriteLaunchScript(const Options& o) {
  std::string env = "TMPDIR=" + Path("seg") + " TAMBRIL_DRIVES=C=" + drive_.Root() +
                    " TAMBRIL='C:\\TAMBRIL' COMSPEC='C:\\TAMBRIL\\COMMAND.COM'" +
                    " TAMBRIL_BEEP=off TAMBRIL_CLOCK='" + harness::kDefaultClock + "' " + o.env +
                    " ";
  // Nothing of the test's own headless session reaches the terminal's.
  std::ofstream(Path("launch.sh"))
      << "unset XDG_RUNTIME_DIR TAMBRIL_DISPLAY TAMBRIL_SCRIPT TAMBRIL_MACHINE COLORTERM NO_COLOR\n"
      << env + harness::ProgramPath("tambril") << "\n";
}

bool TmuxSession::Start(const Options& o) {
  WriteLaunchScript(o);
  // Holds the launcher back until the recording is attached; otherwise its first bytes could be
  // missing from the output.
  std::string waitForRecording =
      o.record ? "while [ ! -e " + Path("go") + " ]; do sleep 0.02; done\n" : "";
  // The exit code appears under its final name by a rename, so ExitCode cannot read a half-written
  // file, whose empty text would count as 0. The sleep keeps the pane open for queries after the
  // launcher ends.
  std::ofstream(Path("run.sh")) << "cd " << dir_ << "\n"
                                << o.before << "\nstty -a > stty.before\n"
                                << waitForRecording << ". ./launch.sh"
                                << "\necho $? > code.tmp; mv code.tmp code\nsleep 60\n";
  // This branch does not run run.sh, so o.before and the exit code file play no part in it.
  if (o.interactive) {
    tmux_ = std::make_unique<harness::Tmux>("cd " + dir_ + "; PS1='ready$ ' bash --norc -i", o.cols,
                                            o.rows);
    if (!tmux_->WaitFor("ready$")) return false;
    std::string launch = o.background ? ". ./launch.sh &" : ". ./launch.sh";
    tmux_->SendKeys({"-l", "stty -a > stty.before; " + launch + "\r"});
  } else {
    tmux_ = std::make_unique<harness::Tmux>("sh " + Path("run.sh"), o.cols, o.rows);
  }
  if (o.record) {
    tmux_->PipeTo(Path("output"));
    std::ofstream(Path("go")) << "\n";
  }
  if (!o.waitFor.empty() && !tmux_->WaitFor(o.waitFor, 10)) return false;
  launcher_ = FindLauncher();
  // With no text to wait for, a launcher that has already ended is a success too, as with
  // TERM=dumb; the search then takes its full 5 seconds.
  return launcher_ > 0 || o.waitFor.empty();
}

// The launcher of this session, found by its segment folder.
pid_t TmuxSession::FindLauncher() {
  pid_t found = 0;
  WaitUntil(
      [&] {
        DIR* proc = opendir("/proc");
        while (dirent* e = proc ? readdir(proc) : nullptr) {
          std::string base = "/proc/" + std::string(e->d_name);
          // Children inherit TMPDIR, so the environment alone would match them too; the command
          // line has to begin with the launcher's path.
          if (ReadFile(base + "/cmdline").rfind(harness::ProgramPath("tambril"), 0) != 0) continue;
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

void SleeperTest::SetUp() {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  s_ = std::make_unique<TmuxSession>(
      std::vector<TmuxSession::Entry>{{"Sleeper", "C:\\TAMBRIL", "SLEEPER"}});
  s_->WriteSleeper();
}

void TmuxSession::WriteSleeper() const {
  drive_.Write("TAMBRIL/SLEEPER", "#!/bin/sh\necho sleeping; sleep 30\n");
  chmod(drive_.Host("TAMBRIL/SLEEPER").c_str(), 0755);
}

int TmuxSession::Quit() {
  tmux_->SendKeys({"F3"});
  WaitUntil([&] { return ExitCode() >= 0; }, 5);
  return ExitCode();
}

bool TmuxSession::WaitUntilGone(const std::string& text, double seconds) {
  return WaitUntil(
      [&] {
        // Off the alternate screen the text would be missing for the wrong reason. A text that
        // never appears thus waits just for the text screen to return.
        if (tmux_->Query("#{alternate_on}") != "1") return false;
        for (const std::string& line : tmux_->Lines())
          if (line.find(text) != std::string::npos) return false;
        return true;
      },
      seconds);
}

int TmuxSession::ExitCode() const {
  // The shell's $? is never negative, so -1 stays free for "not ended yet".
  if (access(Path("code").c_str(), R_OK) != 0) return -1;
  return std::atoi(ReadFile(Path("code")).c_str());
}

std::string TmuxSession::ModesBefore() const { return ReadFile(Path("stty.before")); }

std::string TmuxSession::PaneModes() {
  std::string out;
  // Asks from outside through the pane's tty, so nothing has to be typed into the pane.
  FILE* p = popen(("stty -a -F " + tmux_->Query("#{pane_tty}")).c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

bool TmuxSession::SegmentLeft() const {
  DIR* d = opendir(Path("seg").c_str());
  bool any = false;
  while (dirent* e = d ? readdir(d) : nullptr)
    if (e->d_name[0] != '.') any = true;
  if (d) closedir(d);
  return any;
}

// Empty without o.record, which would satisfy any check that something is absent.
std::string TmuxSession::Output() const { return ReadFile(Path("output")); }

}  // namespace session
