// The launcher in a real terminal (a tmux pane) on a drive C: of its own,
// started by a shell that notes the terminal's modes before and after and
// the launcher's exit code: for the tests of signals, job control, sizes,
// terminal types and locales.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/tmux.h"
#include "tests/shell/pty_session.h"

namespace session {

struct Options {
  int cols = 80, rows = 25;
  std::string env;                  // more variables for the launcher, "NAME=value ..."
  std::string before;               // shell commands run before it in the pane
  bool interactive = false;         // typed at the prompt of an interactive bash
  bool background = false;          // there, started as a background job (&)
  bool record = false;              // the bytes the pane's programs write, in Path("output")
  std::string waitFor = "F3 Exit";  // what the pane shows once it runs ("" for nothing)
};

class TmuxSession {
 public:
  // A home C:\TAMBRIL whose menu has group A "Tests" with these entries:
  // name, directory, command (and groups B to L empty).
  struct Entry {
    std::string name, dir, command;
  };
  explicit TmuxSession(const std::vector<Entry>& entries);
  ~TmuxSession();

  // C:\TAMBRIL\SLEEPER, a command that says "sleeping" and sleeps 30
  // seconds: for an entry whose command is SLEEPER.
  void WriteSleeper() const;
  // Starts the session; false when the pane never showed options.waitFor.
  bool Start(const Options& options = {});
  // Only writes Path("launch.sh"), the launcher's command line for this
  // session, for a terminal other than tmux to run.
  void WriteLaunchScript(const Options& options);

  harness::Tmux& Pane() { return *tmux_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  const sandbox::PtyDrive& Drive() const { return drive_; }
  pid_t Launcher() const { return launcher_; }
  // The launcher's exit code once the shell that started it went on; -1 before.
  int ExitCode() const;
  // F3 in the menu: the launcher's exit code, -1 when it did not end.
  int Quit();
  // Waits until the text screen no longer shows `text` (a window closed):
  // a key sent before the program waits again is dropped as typed while busy.
  bool WaitUntilGone(const std::string& text, double seconds = 10);
  std::string ModesBefore() const;
  // The pane's terminal modes now, as stty shows them.
  std::string PaneModes();
  bool SegmentLeft() const;
  // What the pane's programs wrote so far (with options.record).
  std::string Output() const;

 private:
  pid_t FindLauncher();
  sandbox::PtyDrive drive_{"TAMBRIL"};
  std::string dir_;
  std::unique_ptr<harness::Tmux> tmux_;
  pid_t launcher_ = 0;
};

// The fixture of the tests on a menu with one entry, "Sleeper" (SLEEPER);
// skipped where tmux is missing.
class SleeperTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::unique_ptr<TmuxSession> s_;
};

std::string ReadFile(const std::string& path);

// Processes by /proc: a process and all below it; its state letter (R, S, T
// stopped, Z ended but not yet reaped, or Z when gone).
std::vector<pid_t> Tree(pid_t root);
char StateOf(pid_t pid);

bool WaitUntil(const std::function<bool()>& done, double seconds);

}  // namespace session
