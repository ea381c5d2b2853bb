// The archivers' test fixture: drive C: on a fresh temporary folder, a
// machine segment shared with the programs (so that they see the DOS current
// directory the test sets), the programs run with their output caught, and
// snapshots of host trees to compare.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace archivers_test {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Limits for a run: a file size limit makes writes fail as on a full disk.
struct RunLimits {
  long maxFileSize = -1;
  int killAfterMs = -1;  // send killSignal after this long
  int killSignal = SIGTERM;
  // A session of its own (its DOS current folder is its host working
  // folder), for programs that run at the same time.
  bool ownSession = false;
};

// A program started and not yet waited for.
struct Started {
  pid_t pid = -1;
  std::string program;
  std::string outPath;
  RunLimits limits;
  long long startMs = 0;
};

// What a host tree holds: every entry below the root by relative path.
struct TreeEntry {
  bool folder = false;
  std::string content;
  time_t mtime = 0;
  mode_t mode = 0;
  bool operator==(const TreeEntry&) const = default;
};
using Tree = std::map<std::string, TreeEntry>;
Tree Snapshot(const std::string& hostFolder);
// The paths of the entries, for messages.
std::string Describe(const Tree& tree);

class ArchiverTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Host path of a path below drive C ("GAMES/GOLF" is C:\GAMES\GOLF).
  std::string Host(const std::string& relative) const;
  void Write(const std::string& relative, const std::string& content, time_t mtime = 0);
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeFolder(const std::string& relative, time_t mtime = 0);
  void SetTime(const std::string& relative, time_t mtime);

  // Runs program (a path, or "pkzip", "pkunzip", "arj" for the built tools,
  // "command" for the command interpreter) in the DOS folder dosFolder:
  // the DOS current directory and the host working directory are set to it.
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::string& dosFolder = "C:\\", RunLimits limits = {});

  // Starts program as Run does, and waits for it.
  Started Start(const std::string& program, const std::vector<std::string>& args,
                const std::string& dosFolder = "C:\\", RunLimits limits = {});
  RunResult Finish(Started& started);

  // Runs program as Run does, but sends it SIGTERM after delayMs.
  RunResult RunKilled(const std::string& program, const std::vector<std::string>& args,
                      const std::string& dosFolder, int delayMs);

  // A program tree as the shell runs them: an executable, a long host name,
  // folders (one empty), binary and text data, odd-second dates.
  void MakeProgramTree(const std::string& relative, bool withTopDotFile);

  // Files whose names show an archiver's leftovers (".tambril-...").
  std::vector<std::string> Leftovers() const;

  std::string root_;
};

// Fixed dates for tree entries.
time_t Date(int year, int month, int day, int hour, int min, int sec);

}  // namespace archivers_test
