// The shell as a user meets it, on a pseudo terminal:
//   ShellFirstFrame    start of TAMBRILM to its first complete frame (goal 5 ms)
//   EnterToMenu        Enter on an entry running a trivial batch file until
//                      the menu is drawn again, through the launcher (15 ms)
//   ArrowKeyBytes      bytes written for one arrow key in the menu (120)
//   ResidentMemory     resident memory of the shell in its menu (3 MB): all
//                      of it (rss), its own share of shared pages (pss) and
//                      what only it holds (private)
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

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

void ShellFirstFrame(benchmark::State& state) {
  sandbox::PtyDrive drive("");
  PrepareHome(drive, "", "C:\\");
  for (auto _ : state) {
    auto start = Clock::now();
    sandbox::PtySession session(drive, harness::ProgramPath("tambrilm"));
    bool drawn = session.WaitForFrameWith(kMenuDrawn, 5s);
    state.SetIterationTime(Seconds(Clock::now() - start));
    if (!drawn) state.SkipWithError("no menu frame");
    session.Send(kF3);
    session.Wait(5s);
  }
}
BENCHMARK(ShellFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
