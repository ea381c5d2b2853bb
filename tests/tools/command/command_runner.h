// The interpreter's test fixture: drives C: and D: on a fresh temporary
// folder, a headless machine shared with the program, and running the
// program with an input and its output caught.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace command_test {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the interpreter with the parameter line "/c " + line.
  RunResult Cmd(const std::string& line, const std::string& input = "");
  // Runs the interpreter with these arguments; its output goes to outFd when
  // given (a terminal), else it is caught.
  RunResult Run(const std::vector<std::string>& args, const std::string& input = "", int outFd = -1,
                const std::function<bool()>& interruptWhen = nullptr);

  // Runs the parameter line "/c " + line and sends it Ctrl-C (SIGINT) as soon
  // as the file `marker` (relative, as for Host) exists.
  RunResult CmdInterrupted(const std::string& line, const std::string& input,
                           const std::string& marker);
  // The same once `ready` says so; Ctrl-C goes to the interpreter and the
  // programs it runs, as a terminal sends it.
  RunResult CmdInterruptedWhen(const std::string& line, const std::string& input,
                               const std::function<bool()>& ready);
  // The same, killed with SIGKILL instead (nothing of it can tidy up).
  RunResult CmdKilledWhen(const std::string& line, const std::function<bool()>& ready);

  // The lines DIR and VOL begin with for a drive of the fixture: a blank
  // line, " Volume in drive C has no label" and the serial number.
  std::string VolumeHeader(char drive) const;

  // Programs run after this may write no file larger than bytes (0: no
  // limit): a write past it fails as on a full disk.
  void LimitFileSize(long bytes) { fileSizeLimit_ = bytes; }

  // Host paths below the temporary folder: "c/X/A.TXT" is drive C's X\A.TXT.
  std::string Host(const std::string& relative) const;
  void Write(const std::string& relative, const std::string& content);
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeFolder(const std::string& relative);
  // A copy of the test program that logs its arguments, as an executable.
  void InstallProbe(const std::string& relative);
  // What the test program logged since the last call.
  std::string TakeProbeLog();

  std::string root_;
  long fileSizeLimit_ = 0;
  int interruptSignal_ = SIGINT;
};

}  // namespace command_test
