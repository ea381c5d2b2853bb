// A DOS program as a user runs it from the menu, against DOSBox started by
// hand on the same program with the same settings (DOSBox headless, SDL's
// dummy drivers, in both):
//   EnterToMenuAgainstByHand  Enter on the menu entry until the menu is
//                             drawn again, through the launcher, the
//                             interpreter and DOSBox; each round is paired
//                             with one run of "dosbox -conf DOSBOX.CONF
//                             WRITER.COM -exit" (goal: ratio at most 1.2)
// With --session it runs one whole session (start, Enter, the menu back,
// F3) and ends, and with --write DIR it writes WRITER.COM and DOSBOX.CONF
// into DIR: the two commands that entry_vs_dosbox.sh times with hyperfine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/harness/harness.h"
#include "tests/shell/pty_session.h"
#include "tests/tools/dosbox/com_program.h"
#include "tools/dosbox/dosbox_launch.h"
#include "tools/dosbox/dosbox_template.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kF3 = "\x1bOR";
constexpr const char* kMenuDrawn = " Exit";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Headless() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Group A with one entry running WRITER.COM in C:\GAMES; the home has the
// default DOSBOX.CONF.
void PrepareDrive(const sandbox::PtyDrive& drive) {
  std::string menu = "[A] Bench\r\nWriter\r\n C:\\GAMES\r\n WRITER.COM bench\r\n a DOS program\r\n";
  for (char g = 'B'; g <= 'L'; ++g) menu += std::string("[") + g + "] GROUP " + g + "\r\n";
  drive.Write("TAMBRIL/TAMBRIL.MNU", menu);
  drive.Write("TAMBRIL/DOSBOX.CONF", std::string(dosbox::DefaultTemplate()));
  drive.Write("GAMES/WRITER.COM", dosbox_test::WriterCom());
}

bool EnterAndBack(sandbox::PtySession& session) {
  session.Take();
  session.Send("\r");
  return session.WaitFor("\x1b[?1049h", 20s) && session.WaitForFrameWith(kMenuDrawn, 20s);
}

// DOSBox by hand: the program named on its command line, closing after it.
bool DosboxByHand(const std::string& dosbox, const sandbox::PtyDrive& drive) {
  std::string conf = drive.Host("TAMBRIL/DOSBOX.CONF");
  std::string program = drive.Host("GAMES/WRITER.COM");
  const char* argv[] = {dosbox.c_str(), "-conf", conf.c_str(), program.c_str(), "-exit", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, dosbox.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void EnterToMenuAgainstByHand(benchmark::State& state) {
  Headless();
  std::string dosbox = dosbox::DosboxProgram("", getenv("PATH") ? getenv("PATH") : "");
  if (dosbox.empty()) {
    state.SkipWithError("DOSBox is not installed");
    return;
  }
  sandbox::PtyDrive drive("TAMBRIL");
  PrepareDrive(drive);
  sandbox::PtySession session(drive, harness::ProgramPath("tambril"));
  if (!session.WaitForFrameWith(kMenuDrawn, 5s)) state.SkipWithError("no menu frame");
  double entry = 0, byHand = 0, rounds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    bool back = EnterAndBack(session);
    double a = Seconds(Clock::now() - start);
    state.SetIterationTime(a);
    if (!back) state.SkipWithError("the menu did not come back");
    start = Clock::now();
    if (!DosboxByHand(dosbox, drive)) state.SkipWithError("DOSBox by hand failed");
    entry += a;
    byHand += Seconds(Clock::now() - start);
    ++rounds;
  }
  state.counters["entry_ms"] = entry / rounds * 1000;
  state.counters["by_hand_ms"] = byHand / rounds * 1000;
  state.counters["ratio"] = entry / byHand;
  session.Send(kF3);
  session.Wait(5s);
}
BENCHMARK(EnterToMenuAgainstByHand)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int OneSession() {
  Headless();
  sandbox::PtyDrive drive("TAMBRIL");
  PrepareDrive(drive);
  sandbox::PtySession session(drive, harness::ProgramPath("tambril"));
  if (!session.WaitForFrameWith(kMenuDrawn, 5s) || !EnterAndBack(session)) return 1;
  session.Send(kF3);
  return session.Wait(5s) == 0 ? 0 : 1;
}

int WriteFiles(const std::string& dir) {
  std::ofstream(dir + "/WRITER.COM", std::ios::binary) << dosbox_test::WriterCom();
  std::ofstream(dir + "/DOSBOX.CONF", std::ios::binary) << dosbox::DefaultTemplate();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--session") == 0) return OneSession();
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return WriteFiles(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
