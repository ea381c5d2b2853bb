// The shell as a user meets it, on a pseudo terminal, and Midnight Commander
// beside it in the same run:
//   ShellFirstFrame     start of TAMBRILM to its first complete frame; with
//                       each first frame the CPU time it took (cpu_ms)
//   LauncherFirstFrame  start of TAMBRIL (the program a user types) to the
//                       menu's first complete frame, home set up (goal 5 ms)
//   LauncherFirstStart  the same on a new user's first start: the launcher
//                       sets up the home first
//   McFirstFrame        start of mc to the last byte of its first screen
//   EnterToMenu         Enter on an entry running a trivial batch file until
//                       the menu is drawn again, through the launcher (15 ms)
//   ArrowKeyBytes       bytes written for one arrow key in the menu (120)
//   ResidentMemory      resident memory of the shell in its menu: all of it
//                       (rss), its own share of shared pages (pss) and what
//                       only it holds (private)
//   TreeMemory          resident memory of the whole process tree of a session
//                       in its menu, launcher and shell (goal 4 MB)
//   McTreeMemory        the same for mc and its subshell
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"
#include "tests/shell/pty_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kF3 = "\x1bOR";
constexpr const char* kMenuDrawn = " Exit";

// Ten entries in group A, each with a short description; entry 1 runs a
// batch file that does nothing.
std::string BenchMenu(const std::string& dir) {
  std::string text = "[A] Bench\r\n";
  for (int k = 1; k <= 10; ++k) {
    text += "Entry " + std::to_string(k) + "\r\n " + dir + "\r\n TRIVIAL.BAT\r\n Entry number " +
            std::to_string(k) + "\r\n";
  }
  for (char g = 'B'; g <= 'L'; ++g) text += std::string("[") + g + "] GROUP " + g + "\r\n";
  return text;
}

void PrepareHome(const sandbox::PtyDrive& drive, const std::string& below,
                 const std::string& dosDir) {
  drive.Write(below + "TAMBRIL.MNU", BenchMenu(dosDir));
  drive.Write(below + "TRIVIAL.BAT", "@REM\r\n");
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// kB of a field of /proc/<pid>/status or smaps_rollup.
double StatusKb(pid_t pid, const std::string& field, const char* file = "status") {
  std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      std::istringstream in(line.substr(field.size() + 1));
      double kb = 0;
      in >> kb;
      return kb;
    }
  }
  return 0;
}

// The process and all its descendants, from the parent links in /proc.
std::vector<pid_t> ProcessTree(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return {root};
  while (dirent* entry = readdir(proc)) {
    pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char stateChar = 0;
    pid_t parent = 0;
    rest >> stateChar >> parent;
    children.emplace(parent, pid);
  }
  closedir(proc);
  std::vector<pid_t> tree = {root};
  for (size_t i = 0; i < tree.size(); ++i) {
    auto [begin, end] = children.equal_range(tree[i]);
    for (auto it = begin; it != end; ++it) tree.push_back(it->second);
  }
  return tree;
}

// Milliseconds that the process and its descendants have run on a CPU, from
// the scheduler's own count: what the work cost whatever the machine's load.
double TreeCpuMs(pid_t root) {
  double ns = 0;
  for (pid_t pid : ProcessTree(root)) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double runNs = 0;
    if (schedstat >> runNs) ns += runNs;
  }
  return ns / 1e6;
}

// The time from the program's start to its menu's first complete frame; the
// CPU time it took, in milliseconds.
double TimeFirstFrame(benchmark::State& state, const sandbox::PtyDrive& drive,
                      const std::string& program) {
  auto start = Clock::now();
  sandbox::PtySession session(drive, harness::ProgramPath(program));
  bool drawn = session.WaitForFrameWith(kMenuDrawn, 5s);
  state.SetIterationTime(Seconds(Clock::now() - start));
  double cpuMs = TreeCpuMs(session.Pid());
  if (!drawn) state.SkipWithError("no menu frame");
  session.Send(kF3);
  session.Wait(5s);
  return cpuMs;
}

// The mean CPU time of the iterations as the counter cpu_ms.
void ReportCpu(benchmark::State& state, double totalMs) {
  state.counters["cpu_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void ShellFirstFrame(benchmark::State& state) {
  sandbox::PtyDrive drive("");
  PrepareHome(drive, "", "C:\\");
  double cpuMs = 0;
  for (auto _ : state) cpuMs += TimeFirstFrame(state, drive, "tambrilm");
  ReportCpu(state, cpuMs);
}
BENCHMARK(ShellFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void LauncherFirstFrame(benchmark::State& state) {
  sandbox::PtyDrive drive("TAMBRIL");
  PrepareHome(drive, "TAMBRIL/", "C:\\TAMBRIL");
  double cpuMs = 0;
  for (auto _ : state) cpuMs += TimeFirstFrame(state, drive, "tambril");
  ReportCpu(state, cpuMs);
}
BENCHMARK(LauncherFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void LauncherFirstStart(benchmark::State& state) {
  double cpuMs = 0;
  for (auto _ : state) {
    sandbox::PtyDrive drive("TAMBRIL", sandbox::PtyDrive::HomeState::kFresh);
    cpuMs += TimeFirstFrame(state, drive, "tambril");
  }
  ReportCpu(state, cpuMs);
}
BENCHMARK(LauncherFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// mc on a new user's home, as a user starts it (with its subshell).
class McHome {
 public:
  McHome() {
    char dir[] = "/tmp/tambril-mc-XXXXXX";
    if (mkdtemp(dir)) home_ = dir;
  }
  ~McHome() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  std::unique_ptr<sandbox::PtySession> Start() const {
    return std::make_unique<sandbox::PtySession>(
        std::vector<std::string>{"/usr/bin/mc"},
        std::vector<std::pair<std::string, std::string>>{{"HOME", home_}}, 100, 50);
  }
  bool Available() const { return !home_.empty() && access("/usr/bin/mc", X_OK) == 0; }

 private:
  std::string home_;
};

// mc says nothing when its screen is complete: the screen is taken as
// complete at the last byte before a quiet spell.
Clock::time_point LastByteBeforeQuiet(sandbox::PtySession& session) {
  Clock::time_point last = Clock::now();
  size_t seen = 0;
  while (Clock::now() - last < 300ms) {
    session.WaitFor("\x01never\x01", 5ms);
    if (session.Output().size() == seen) continue;
    seen = session.Output().size();
    last = Clock::now();
  }
  return last;
}

void McFirstFrame(benchmark::State& state) {
  McHome home;
  if (!home.Available()) {
    state.SkipWithError("mc is not installed");
    return;
  }
  double cpuMs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto session = home.Start();
    Clock::time_point drawn = LastByteBeforeQuiet(*session);
    state.SetIterationTime(Seconds(drawn - start));
    cpuMs += TreeCpuMs(session->Pid());
    if (session->Output().empty()) state.SkipWithError("mc drew nothing");
  }
  ReportCpu(state, cpuMs);
}
BENCHMARK(McFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void EnterToMenu(benchmark::State& state) {
  sandbox::PtyDrive drive("TAMBRIL");
  PrepareHome(drive, "TAMBRIL/", "C:\\TAMBRIL");
  sandbox::PtySession session(drive, harness::ProgramPath("tambril"));
  if (!session.WaitForFrameWith(kMenuDrawn, 5s)) state.SkipWithError("no menu frame");
  for (auto _ : state) {
    session.Take();
    auto start = Clock::now();
    session.Send("\r");
    bool back = session.WaitFor("\x1b[?1049h", 5s) && session.WaitForFrameWith(kMenuDrawn, 5s);
    state.SetIterationTime(Seconds(Clock::now() - start));
    if (!back) state.SkipWithError("the menu did not come back");
  }
  session.Send(kF3);
  session.Wait(5s);
}
BENCHMARK(EnterToMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

void ArrowKeyBytes(benchmark::State& state) {
  sandbox::PtyDrive drive("");
  PrepareHome(drive, "", "C:\\");
  sandbox::PtySession session(drive, harness::ProgramPath("tambrilm"));
  if (!session.WaitForFrameWith(kMenuDrawn, 5s)) state.SkipWithError("no menu frame");
  size_t bytes = 0, keys = 0;
  for (auto _ : state) {
    session.Take();
    session.Send("\x1b[C");
    if (!session.WaitForFrame(5s)) state.SkipWithError("no frame");
    bytes += session.Output().size();
    ++keys;
  }
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(keys);
  session.Send(kF3);
  session.Wait(5s);
}
BENCHMARK(ArrowKeyBytes)->Iterations(40)->Unit(benchmark::kMicrosecond);

void ResidentMemory(benchmark::State& state) {
  sandbox::PtyDrive drive("");
  PrepareHome(drive, "", "C:\\");
  double rss = 0, anon = 0, file = 0, pss = 0, priv = 0;
  for (auto _ : state) {
    sandbox::PtySession session(drive, harness::ProgramPath("tambrilm"));
    if (!session.WaitForFrameWith(kMenuDrawn, 5s)) state.SkipWithError("no menu frame");
    rss = StatusKb(session.Pid(), "VmRSS");
    anon = StatusKb(session.Pid(), "RssAnon");
    file = StatusKb(session.Pid(), "RssFile");
    pss = StatusKb(session.Pid(), "Pss", "smaps_rollup");
    priv = StatusKb(session.Pid(), "Private_Clean", "smaps_rollup") +
           StatusKb(session.Pid(), "Private_Dirty", "smaps_rollup");
    session.Send(kF3);
    session.Wait(5s);
  }
  state.counters["rss_kB"] = rss;
  state.counters["rss_anon_kB"] = anon;
  state.counters["rss_file_kB"] = file;
  state.counters["pss_kB"] = pss;
  state.counters["private_kB"] = priv;
}
BENCHMARK(ResidentMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

struct TreeFigures {
  double rss = 0, pss = 0;
  size_t processes = 0;
};

TreeFigures MeasureTree(pid_t root) {
  TreeFigures f;
  for (pid_t pid : ProcessTree(root)) {
    f.rss += StatusKb(pid, "VmRSS");
    f.pss += StatusKb(pid, "Pss", "smaps_rollup");
    ++f.processes;
  }
  return f;
}

void ReportTree(benchmark::State& state, const TreeFigures& f) {
  state.counters["rss_kB"] = f.rss;
  state.counters["pss_kB"] = f.pss;
  state.counters["processes"] = static_cast<double>(f.processes);
}

void TreeMemory(benchmark::State& state) {
  sandbox::PtyDrive drive("TAMBRIL");
  PrepareHome(drive, "TAMBRIL/", "C:\\TAMBRIL");
  TreeFigures f;
  for (auto _ : state) {
    sandbox::PtySession session(drive, harness::ProgramPath("tambril"));
    if (!session.WaitForFrameWith(kMenuDrawn, 5s)) state.SkipWithError("no menu frame");
    f = MeasureTree(session.Pid());
    session.Send(kF3);
    session.Wait(5s);
  }
  ReportTree(state, f);
}
BENCHMARK(TreeMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

void McTreeMemory(benchmark::State& state) {
  McHome home;
  if (!home.Available()) {
    state.SkipWithError("mc is not installed");
    return;
  }
  TreeFigures f;
  for (auto _ : state) {
    auto session = home.Start();
    LastByteBeforeQuiet(*session);
    f = MeasureTree(session->Pid());
  }
  ReportTree(state, f);
}
BENCHMARK(McTreeMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
