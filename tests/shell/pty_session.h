// Runs a program of the system on a pseudo terminal of its own, in a fresh
// session with a drive C: of its own, the way a user starts it: for the
// tests that need a real terminal and for the benchmarks.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {

// A host folder standing for drive C:, with the installed programs linked
// into `home` (a folder below it, "" for the root), or with `home` left for
// the launcher to set up (a new user's first start).
class PtyDrive {
 public:
  enum class HomeState { kInstalled, kFresh };
  explicit PtyDrive(const std::string& home, HomeState state = HomeState::kInstalled);
  ~PtyDrive();
  PtyDrive(const PtyDrive&) = delete;
  PtyDrive& operator=(const PtyDrive&) = delete;
  std::string Host(const std::string& below) const { return root_ + "/" + below; }
  void Write(const std::string& below, const std::string& content) const;
  const std::string& Root() const { return root_; }
  const std::string& Home() const { return home_; }

 private:
  std::string root_, home_;
};

class PtySession {
 public:
  // Starts `program` (a path of the bin folder) on a terminal of cols x rows,
  // with TAMBRIL_DRIVES naming the drive, TAMBRIL and COMSPEC its home and a
  // fixed clock.
  PtySession(const PtyDrive& drive, const std::string& program, int cols = 100, int rows = 50);
  // Any program with its arguments (looked for on PATH), with `env` added
  // to the environment: the peers of the benchmarks.
  PtySession(const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& env, int cols, int rows);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(const std::string& bytes);
  // Reads until `marker` has arrived after what was taken already; false on
  // timeout or end. What came is kept in Output() and counted in Received().
  bool WaitFor(const std::string& marker, std::chrono::milliseconds timeout);
  // Reads until the end of a frame whose bytes hold `text`.
  bool WaitForFrameWith(const std::string& text, std::chrono::milliseconds timeout);
  // Waits for the next frame, whole: a long frame is a synchronized update,
  // read up to its end; a short one comes in one write and one read.
  bool WaitForFrame(std::chrono::milliseconds timeout);
  // Reads until nothing has come for `quiet`.
  void WaitQuiet(std::chrono::milliseconds quiet);
  // Forgets what was read so far.
  void Take() { output_.clear(); }
  const std::string& Output() const { return output_; }
  // Waits for the program; its exit code, -1 on timeout.
  int Wait(std::chrono::milliseconds timeout);
  pid_t Pid() const { return pid_; }

 private:
  bool ReadSome(int timeoutMs);
  void Start(const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& env, int cols, int rows);
  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
};

constexpr const char* kFrameBegin = "\x1b[?2026h";
constexpr const char* kFrameEnd = "\x1b[?2026l";

}  // namespace sandbox
