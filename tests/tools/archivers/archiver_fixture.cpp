/*
 * Gives each archiver test a temporary host folder that serves as drive C:, and runs the archivers
 * there as real child processes. SetUp creates the folder and points the DOS layer at it, so it
 * has to come before every other method. Start launches a program with its output going to a file,
 * and Finish waits for it, applies the time limits and returns exit code and output; Run does both
 * in turn. The remaining helpers build files with known times and modes, or record a folder as a
 * Tree so that two states can be compared.
 */
#include "tests/tools/archivers/archiver_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "host/dos/dirs.h"
#include "host/dos/drive/drives.h"
#include "host/machine.h"

namespace archivers_test {
namespace {

namespace fs = std::filesystem;

constexpr int kRunSeconds = 120;  // a run that takes longer has hung

// Tests leave read-only files and folders behind, and a folder without write permission would keep
// its entries from being removed. Each folder is opened up before the iterator steps into it.
// Errors are ignored, as this is only cleaning up.
void MakeWritable(const fs::path& root) {
  std::error_code error;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Changing a link's permissions would change its target, which may lie outside the tree.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
}

// The archivers come from paths set by the build. Any other name is returned as it is, and execvp
// looks it up in PATH.
std::string ProgramFor(const std::string& name) {
  if (name == "pkzip") return PKZIP_PROGRAM;
  if (name == "pkunzip") return PKUNZIP_PROGRAM;
  if (name == "arj") return ARJ_PROGRAM;
#ifdef COMMAND_PROGRAM
  if (name == "command") return COMMAND_PROGRAM;
#endif
  return name;
}

// The steady clock is not moved by changes to the system time, so the limits in Finish hold.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A file that can't be opened gives an empty string.
std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keys are paths relative to root with forward slashes, such as "levels/README". With lstat a link
// is recorded as a link and never entered, so a link to a parent folder can't cause an endless
// walk.
void Collect(const std::string& root, const std::string& rel, Tree& tree) {
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(root + "/" + rel, error)) {
    std::string name = e.path().filename().string();
    std::string path = rel.empty() ? name : rel + "/" + name;
    struct stat st;
    if (lstat(e.path().c_str(), &st) != 0) continue;
    TreeEntry entry;
    entry.folder = S_ISDIR(st.st_mode);
    entry.mtime = st.st_mtime;
    // The mask removes the file type and keeps the permission bits: 0100644 becomes 0644.
    entry.mode = st.st_mode & 07777;
    if (S_ISREG(st.st_mode)) entry.content = ReadFileText(e.path().string());
    if (S_ISLNK(st.st_mode)) entry.content = "link";
    tree[path] = entry;
    if (entry.folder) Collect(root, path, tree);
  }
}

}  // namespace

time_t Date(int year, int month, int day, int hour, int min, int sec) {
  struct tm tm = {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = min;
  tm.tm_sec = sec;
  // -1 lets mktime find out whether summer time applied on that date; the fields are local time.
  tm.tm_isdst = -1;
  return mktime(&tm);
}

Tree Snapshot(const std::string& hostFolder) {
  Tree tree;
  Collect(hostFolder, "", tree);
  return tree;
}

std::string Describe(const Tree& tree) {
  std::string out;
  // The mode is printed in decimal, so 0644 shows as 420. Of the content only the size appears, so
  // two different trees can have the same description.
  for (const auto& [path, e] : tree) {
    out += path + (e.folder ? "/" : "") + " " + std::to_string(e.mtime) + " " +
           std::to_string(e.mode) + " " + std::to_string(e.content.size()) + "\n";
  }
  return out;
}

void ArchiverTest::SetUp() {
  char pattern[] = "/tmp/tambril-archivers-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  ASSERT_EQ(mkdir((root_ + "/c").c_str(), 0755), 0);
  // The drive map is read from the environment, so this has to be set before ReloadDrives.
  setenv("TAMBRIL_DRIVES", ("C=" + root_ + "/c").c_str(), 1);
  // Settings from the caller's environment would otherwise reach the archivers.
  unsetenv("TAMBRIL_ARJ");
  unsetenv("ARJ_SW");
  host::ResetMachineForTest();
  dos::ReloadDrives();
  // Drives count from 0 for A:, so 2 is C:.
  dos::SetCurrentDrive(2);
  dos::ChangeDir("C:\\");
}

void ArchiverTest::TearDown() {
  MakeWritable(root_);
  std::error_code error;
  fs::remove_all(root_, error);
}

std::string ArchiverTest::Host(const std::string& relative) const {
  return relative.empty() ? root_ + "/c" : root_ + "/c/" + relative;
}

void ArchiverTest::Write(const std::string& relative, const std::string& content, time_t mtime) {
  std::string path = Host(relative);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  // The stream is closed at the end of the statement above, so no late write can replace this
  // time. An mtime of 0 keeps the time of writing.
  if (mtime) SetTime(relative, mtime);
}

std::string ArchiverTest::Read(const std::string& relative) const {
  return ReadFileText(Host(relative));
}

bool ArchiverTest::Exists(const std::string& relative) const {
  struct stat st;
  return lstat(Host(relative).c_str(), &st) == 0;
}

void ArchiverTest::MakeFolder(const std::string& relative, time_t mtime) {
  fs::create_directories(Host(relative));
  if (mtime) SetTime(relative, mtime);
}

void ArchiverTest::SetTime(const std::string& relative, time_t mtime) {
  struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
  utimensat(AT_FDCWD, Host(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
}

RunResult ArchiverTest::Run(const std::string& program, const std::vector<std::string>& args,
                            const std::string& dosFolder, RunLimits limits) {
  Started started = Start(program, args, dosFolder, limits);
  return Finish(started);
}

Started ArchiverTest::Start(const std::string& program, const std::vector<std::string>& args,
                            const std::string& dosFolder, RunLimits limits) {
  // A run in its own session leaves the test's DOS folder alone, and the child drops
  // TAMBRIL_MACHINE below. In both cases the child's host folder is set as well.
  if (!limits.ownSession) {
    EXPECT_EQ(dos::ChangeDirAndDrive(dosFolder), 0) << dosFolder;
  }
  std::string folder = Host("");
  // Skips the drive part: "C:\GAMES\GOLF" gives "GAMES/GOLF" after the loop, and "C:\" gives
  // nothing.
  std::string rest = dosFolder.size() > 3 ? dosFolder.substr(3) : "";
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  if (!rest.empty()) folder += "/" + rest;
  static int runs = 0;
  // The output file is beside the drive folder, not in it, so a snapshot of C: doesn't show it.
  std::string outPath = root_ + "/run" + std::to_string(++runs) + ".out";
  std::string exe = ProgramFor(program);
  pid_t pid = fork();
  if (pid == 0) {
    if (limits.ownSession) unsetenv("TAMBRIL_MACHINE");
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    // A program that asks a question reads end of file instead of waiting for the terminal.
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (limits.maxFileSize >= 0) {
      // By default the signal would kill the program at the limit. Ignored, which lasts through
      // exec, it lets the write fail with an error that the program has to handle. The limit holds
      // for the output file too.
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit r {
        static_cast<rlim_t>(limits.maxFileSize), static_cast<rlim_t>(limits.maxFileSize)
      };
      setrlimit(RLIMIT_FSIZE, &r);
    }
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(exe.c_str(), argv.data());
    // Reached only when execvp fails. _exit ends the child without running the test program's exit
    // handlers.
    _exit(127);
  }
  return {pid, program, outPath, limits, NowMs()};
}

RunResult ArchiverTest::Finish(Started& started) {
  RunResult result;
  int status = 0;
  bool killed = false;
  for (;;) {
    // WNOHANG keeps the loop turning, so that the signal can be sent on time and a hung run
    // noticed.
    pid_t done = waitpid(started.pid, &status, WNOHANG);
    if (done == started.pid) break;
    long long now = NowMs();
    if (!killed && started.limits.killAfterMs >= 0 &&
        now >= started.startMs + started.limits.killAfterMs) {
      kill(started.pid, started.limits.killSignal);
      killed = true;
    }
    if (now > started.startMs + kRunSeconds * 1000LL) {
      kill(started.pid, SIGKILL);
      waitpid(started.pid, &status, 0);
      ADD_FAILURE() << started.program << " did not finish";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A signal counts as 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFileText(started.outPath);
  unlink(started.outPath.c_str());
  return result;
}

RunResult ArchiverTest::RunKilled(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& dosFolder, int delayMs) {
  RunLimits limits;
  limits.killAfterMs = delayMs;
  return Run(program, args, dosFolder, limits);
}

void ArchiverTest::MakeProgramTree(const std::string& relative, bool withTopDotFile) {
  // The fixed seed gives the same bytes in every run, and random bytes hardly compress, unlike the
  // repeating text.
  std::mt19937 rng(7);
  std::string binary(70000, '\0');
  for (char& c : binary) c = static_cast<char>(rng());
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "level " + std::to_string(i % 97) + " of the course\n";
  std::string r = relative + "/";
  // The seconds are odd on purpose of the check: a plain DOS time counts in steps of two and can't
  // hold 31.
  Write(r + "GOLF.EXE", binary, Date(1995, 6, 1, 10, 20, 31));
  chmod(Host(r + "GOLF.EXE").c_str(), 0755);
  Write(r + "Course Data 2024.dat", text, Date(2001, 2, 3, 4, 5, 7));
  Write(r + "levels/world 1/level1.map", text.substr(0, 5000), Date(1999, 12, 31, 23, 59, 59));
  Write(r + "levels/world 1/.checkpoint", "cp", Date(1998, 1, 2, 3, 4, 5));
  Write(r + "levels/README", "read me", Date(1997, 7, 7, 7, 7, 7));
  chmod(Host(r + "levels/README").c_str(), 0444);
  MakeFolder(r + "saves", Date(2003, 3, 3, 3, 3, 3));
  // Folder times come after the files inside, because creating an entry sets its folder's time
  // anew.
  SetTime(r + "levels/world 1", Date(2000, 1, 1, 1, 1, 1));
  SetTime(r + "levels", Date(2000, 2, 2, 2, 2, 2));
  if (withTopDotFile) Write(r + ".settings", "volume=7", Date(2002, 2, 2, 2, 2, 3));
}

std::vector<std::string> ArchiverTest::Leftovers() const {
  std::vector<std::string> found;
  std::error_code error;
  // The search covers the whole temporary folder, not just C:, and takes only names that begin
  // with the prefix.
  for (auto it = fs::recursive_directory_iterator(root_, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().filename().string().rfind(".tambril-", 0) == 0) {
      found.push_back(it->path().string());
    }
  }
  return found;
}

}  // namespace archivers_test
