// The file manager as a user meets it, beside the terminal file managers it
// is held against, all on pseudo terminals of 80 x 25 in one run:
//   FirstFrame/<program>/<files>  start to the first frame that shows the
//                                 folder's entries (ls -l: to its end)
//   KeyBytes/<program>/<key>      bytes written for one arrow key or PgDn
// Goals: the pane's first frame at most nnn's at 10,000 files and at most
// 0.1 of ls -l's at 100,000; at most 100 bytes an arrow key and at most
// mc's bytes for PgDn. The arrow keys stay on the first page (16 of them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/harness/harness.h"
#include "tests/shell/dos_sandbox.h"
#include "tests/shell/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kDown = "\x1bOB";
constexpr const char* kPgDn = "\x1b[6~";
constexpr const char* kFirstFile = "aaaa.dat";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

using Env = std::vector<std::pair<std::string, std::string>>;

// A drive C: with the installed programs in its root (where the shell is
// started) and a folder BIG of
// `files` files, the file manager pending on it (single pane, or two).
class BigFolder {
 public:
  BigFolder(int files, int layout) : drive_("") {
    std::string big = drive_.Host("BIG");
    fs::create_directories(big);
    std::ofstream(big + "/" + kFirstFile) << "first";
    for (int k = 1; k < files; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "/f%06d", k);
      std::ofstream(big + name) << k;
    }
    for (int k = 0; k < 5; ++k) fs::create_directory(big + "/dir" + std::to_string(k));
    std::string pane = "C:\\BIG\\";
    std::string ini = "0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n160\r\n" + pane +
                      "\r\nC:\\BIG\r\n2\r\n0\r\n0\r\n7\r\n6\r\n176\r\n" + pane + "\r\nC:\\BIG\r\n" +
                      pane + "\r\nC:\\BIG\r\n" + std::to_string(layout) + "\r\n";
    drive_.Write("TAMBRIL.INI", ini);
    drive_.Write("TAMBRIL.MNU", "[A] Bench\r\n");
  }
  const sandbox::PtyDrive& Drive() const { return drive_; }
  std::string Host() const { return drive_.Host("BIG"); }
  std::string Home() const { return drive_.Host("peers-home"); }

 private:
  sandbox::PtyDrive drive_;
};

BigFolder& Folder(int files, int layout = 0) {
  static std::map<std::pair<int, int>, std::unique_ptr<BigFolder>> folders;
  auto& f = folders[{files, layout}];
  if (!f) f = std::make_unique<BigFolder>(files, layout);
  return *f;
}

// The file manager's first frame with entries: the folder is cut to what a
// pane holds, so its message comes first and a key lets the page show.
bool PaneShown(sandbox::PtySession& s) {
  if (!s.WaitForFrameWith("Too Many Files", 10s)) return false;
  s.Take();
  s.Send("\r");
  return s.WaitForFrameWith("AAAA.DAT", 10s);
}

void FirstFrameTambril(benchmark::State& state) {
  BigFolder& folder = Folder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto start = Clock::now();
    sandbox::PtySession s(folder.Drive(), harness::ProgramPath("tambrilm"), 80, 25);
    bool shown = PaneShown(s);
    state.SetIterationTime(Seconds(Clock::now() - start));
    if (!shown) state.SkipWithError("no pane");
    s.Send("\x1b");
    s.Send("\x1bOR");
  }
}
BENCHMARK(FirstFrameTambril)
    ->Name("FirstFrame/tambril/10000")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFrameTambril)
    ->Name("FirstFrame/tambril/100000")
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void FirstFramePeer(benchmark::State& state, const std::string& program) {
  BigFolder& folder = Folder(static_cast<int>(state.range(0)));
  std::string home = folder.Home();
  fs::create_directories(home);
  Env env = {{"HOME", home}, {"LC_ALL", "C.UTF-8"}};
  for (auto _ : state) {
    auto start = Clock::now();
    bool shown = false;
    if (program == "ls") {
      sandbox::PtySession p({"ls", "-l", folder.Host()}, env, 80, 25);
      shown = p.Wait(60s) == 0;
    } else if (program == "nnn") {
      sandbox::PtySession p({"nnn", folder.Host()}, env, 80, 25);
      shown = p.WaitFor(kFirstFile, 60s);
    } else {
      sandbox::PtySession p({"mc", "-u", folder.Host(), folder.Host()}, env, 80, 25);
      shown = p.WaitFor(kFirstFile, 60s);
    }
    state.SetIterationTime(Seconds(Clock::now() - start));
    if (!shown) state.SkipWithError("no output");
  }
}
#define PEER(name, program, files)                              \
  BENCHMARK_CAPTURE(FirstFramePeer, name, std::string(program)) \
      ->Name("FirstFrame/" program "/" #files)                  \
      ->Arg(files)                                              \
      ->UseManualTime()                                         \
      ->Unit(benchmark::kMillisecond)
PEER(ls10k, "ls", 10000);
PEER(nnn10k, "nnn", 10000);
PEER(mc10k, "mc", 10000);
PEER(ls100k, "ls", 100000);
PEER(nnn100k, "nnn", 100000);
PEER(mc100k, "mc", 100000);

// The keys on a folder that a pane holds whole (no message first).
constexpr int kKeyFolder = 500;

void KeyBytesTambril(benchmark::State& state, const std::string& key, int layout) {
  BigFolder& folder = Folder(kKeyFolder, layout);
  sandbox::PtySession s(folder.Drive(), harness::ProgramPath("tambrilm"), 80, 25);
  if (!s.WaitForFrameWith("AAAA.DAT", 10s)) state.SkipWithError("no pane");
  size_t bytes = 0, keys = 0;
  for (auto _ : state) {
    s.Take();
    s.Send(key);
    if (!s.WaitForFrame(5s)) state.SkipWithError("no frame");
    bytes += s.Output().size();
    ++keys;
  }
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(keys);
}
BENCHMARK_CAPTURE(KeyBytesTambril, down, std::string(kDown), 1)
    ->Name("KeyBytes/tambril/Down")
    ->Iterations(16);
BENCHMARK_CAPTURE(KeyBytesTambril, down1, std::string(kDown), 0)
    ->Name("KeyBytes/tambril-one-pane/Down")
    ->Iterations(16);
BENCHMARK_CAPTURE(KeyBytesTambril, pgdn, std::string(kPgDn), 1)
    ->Name("KeyBytes/tambril/PgDn")
    ->Iterations(20);
BENCHMARK_CAPTURE(KeyBytesTambril, pgdn1, std::string(kPgDn), 0)
    ->Name("KeyBytes/tambril-one-pane/PgDn")
    ->Iterations(20);

void KeyBytesPeer(benchmark::State& state, const std::string& program, const std::string& key) {
  BigFolder& folder = Folder(kKeyFolder);
  std::string home = folder.Home();
  fs::create_directories(home);
  Env env = {{"HOME", home}, {"LC_ALL", "C.UTF-8"}};
  std::vector<std::string> argv =
      program == "nnn" ? std::vector<std::string>{"nnn", folder.Host()}
                       : std::vector<std::string>{"mc", "-u", folder.Host(), folder.Host()};
  sandbox::PtySession p(argv, env, 80, 25);
  if (!p.WaitFor(kFirstFile, 60s)) state.SkipWithError("no first frame");
  p.WaitQuiet(300ms);
  size_t bytes = 0, keys = 0;
  for (auto _ : state) {
    p.Take();
    p.Send(key);
    p.WaitQuiet(150ms);
    bytes += p.Output().size();
    ++keys;
  }
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(keys);
}
BENCHMARK_CAPTURE(KeyBytesPeer, nnndown, std::string("nnn"), std::string(kDown))
    ->Name("KeyBytes/nnn/Down")
    ->Iterations(16);
BENCHMARK_CAPTURE(KeyBytesPeer, mcdown, std::string("mc"), std::string(kDown))
    ->Name("KeyBytes/mc/Down")
    ->Iterations(16);
BENCHMARK_CAPTURE(KeyBytesPeer, nnnpgdn, std::string("nnn"), std::string(kPgDn))
    ->Name("KeyBytes/nnn/PgDn")
    ->Iterations(10);
BENCHMARK_CAPTURE(KeyBytesPeer, mcpgdn, std::string("mc"), std::string(kPgDn))
    ->Name("KeyBytes/mc/PgDn")
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
