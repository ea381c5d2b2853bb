/*
 * Runs the command interpreter as a child process on a temporary C: and D: and returns its output
 * and exit code. SetUp makes the folders and sets the environment before it loads the drives,
 * because this process and the child both find the drives through it. The Cmd variants all end in
 * Run, which differs only in the input, the signal and the moment to send it. File helpers take
 * paths below the temporary root, so c/X is C:\X.
 */
#include "tests/tools/command/command_runner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/dos/drive/volume.h"
#include "tests/harness/harness.h"

namespace command_test {
namespace {

namespace fs = std::filesystem;

// Gives every folder its write permission back, so that the tree can go.
void MakeWritable(const fs::path& root) {
  std::error_code error;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
  // An entry gets its permissions before the iterator steps on, so a closed folder can be entered
  // by then.
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
}

// Reads until every holder of the pipe's write end has closed it, programs started by the child
// included.
std::string ReadAll(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
  return out;
}

}  // namespace

void CommandTest::SetUp() {
  // An array, not a literal, because mkdtemp writes the final name into it.
  char pattern[] = "/tmp/tambril-command-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  MakeFolder("c");
  MakeFolder("d");
  MakeFolder("c/TAMBRIL");
  std::string drives = "C=" + root_ + "/c;D=" + root_ + "/d";
  setenv("TAMBRIL_DRIVES", drives.c_str(), 1);
  setenv("TAMBRIL", "C:\\TAMBRIL", 1);
  setenv("PROBE_LOG", Host("probe.log").c_str(), 1);
  // Values left by the caller's environment would otherwise reach the child.
  unsetenv("PROBE_STDIN");
  unsetenv("TAMBRIL_DOS_PATH");
  unsetenv("PROMPT");
  harness::StartHeadless();
  dos::ReloadDrives();
  // Drives count from A: as 0, so 2 is C:.
  dos::SetCurrentDrive(2);
  dos::ChangeDir("C:\\");
}

void CommandTest::TearDown() {
  MakeWritable(root_);
  std::error_code error;
  fs::remove_all(root_, error);
}

RunResult CommandTest::Cmd(const std::string& line, const std::string& input) {
  // The whole line goes as one argument, so the interpreter does the splitting itself.
  return Run({"/c " + line}, input);
}

RunResult CommandTest::CmdInterrupted(const std::string& line, const std::string& input,
                                      const std::string& marker) {
  return Run({"/c " + line}, input, -1, [&] { return Exists(marker); });
}

RunResult CommandTest::CmdInterruptedWhen(const std::string& line, const std::string& input,
                                          const std::function<bool()>& ready) {
  return Run({"/c " + line}, input, -1, ready);
}

RunResult CommandTest::CmdKilledWhen(const std::string& line, const std::function<bool()>& ready) {
  // SIGKILL cannot be caught, so the child gets no chance to tidy up. SIGINT is put back for later
  // runs.
  interruptSignal_ = SIGKILL;
  RunResult result = Run({"/c " + line}, "", -1, ready);
  interruptSignal_ = SIGINT;
  return result;
}

std::string CommandTest::VolumeHeader(char drive) const {
  dos::VolumeInfo volume;
  dos::GetVolume(dos::DriveIndex(drive), volume);
  std::string letter(1, drive);
  return "\r\n Volume in drive " + letter +
         (volume.label.empty() ? " has no label" : " is " + volume.label) +
         "\r\n Volume Serial Number is " + dos::SerialText(volume.serial) + "\r\n";
}

RunResult CommandTest::Run(const std::vector<std::string>& args, const std::string& input,
                           int outFd, const std::function<bool()>& interruptWhen) {
  std::string inputPath = Host("stdin.txt");
  // Input comes from a file, complete before the fork, so the child meets end of file after it.
  std::ofstream(inputPath, std::ios::binary | std::ios::trunc) << input;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  std::string program = harness::ProgramPath("command");
  std::vector<char*> argv = {program.data()};
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    // Parent and child both set the group, so it exists before the signal whichever runs first.
    if (interruptWhen) setpgid(0, 0);  // a group of its own, as a terminal's job
    if (fileSizeLimit_ > 0) {
      struct rlimit limit = {static_cast<rlim_t>(fileSizeLimit_),
                             static_cast<rlim_t>(fileSizeLimit_)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    int in = open(inputPath.c_str(), O_RDONLY);
    dup2(in, 0);
    // A given outFd takes stdout alone; error messages still reach the result.
    dup2(outFd >= 0 ? outFd : pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // With this end left open, ReadAll would never see the end of the output.
  close(pipeFds[1]);
  if (interruptWhen) {
    setpgid(pid, pid);
    // Waits about 10 seconds at most (4000 times 2.5 ms), then the signal is sent regardless.
    for (int tries = 0; tries < 4000 && !interruptWhen(); ++tries) usleep(2500);
    kill(-pid, interruptSignal_);
  }
  RunResult result;
  // Read before waiting: a child blocked on a full pipe would never exit.
  result.out = ReadAll(pipeFds[0]);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal gives 128 plus its number, so SIGKILL gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string CommandTest::Host(const std::string& relative) const { return root_ + "/" + relative; }

void CommandTest::Write(const std::string& relative, const std::string& content) {
  std::ofstream(Host(relative), std::ios::binary | std::ios::trunc) << content;
}

// A missing file reads as an empty string; Exists tells the two apart.
std::string CommandTest::Read(const std::string& relative) const {
  std::ifstream in(Host(relative), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool CommandTest::Exists(const std::string& relative) const {
  // With lstat a link counts as existing even when its target does not.
  struct stat info {};
  return lstat(Host(relative).c_str(), &info) == 0;
}

void CommandTest::MakeFolder(const std::string& relative) {
  fs::create_directories(Host(relative));
}

void CommandTest::InstallProbe(const std::string& relative) {
  fs::copy_file(PROBE_PROGRAM, Host(relative), fs::copy_options::overwrite_existing);
  chmod(Host(relative).c_str(), 0755);
}

std::string CommandTest::TakeProbeLog() {
  std::string log = Read("probe.log");
  // Removed so that the next call returns only newer entries.
  unlink(Host("probe.log").c_str());
  return log;
}

}  // namespace command_test
