// Killing the file manager (with every program it started) at random
// moments: during F8 of a tree nothing outside the tree goes and what is
// left is whole; during Alt-A the archive is the old one or the new one,
// whole, and every file stays on the disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "tests/shell/filemgr/filemgr_fixture.h"
#include "tui/input.h"

namespace filemgr {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 12;

class KillTorture : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    LogInterpreter();
    File("WORK/A.TXT", "alpha");
    File("OUTSIDE/KEEP.TXT", "keep");
    File("OUTSIDE/SUB/DEEP.TXT", "deep");
    Open("C:\\WORK\\");
  }

  // Runs the file manager on the script in a child of its own process group.
  pid_t Start(const harness::Script& script) {
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      Run(script);
      _exit(0);
    }
    setpgid(pid, pid);
    return pid;
  }
  static bool Ended(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
  }
  static void KillGroup(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  size_t FilesBelow(const std::string& below) const {
    std::error_code ec;
    size_t n = 0;
    for (fs::recursive_directory_iterator it(sb_.Host(below), ec), end; !ec && it != end;
         it.increment(ec)) {
      n += it->is_regular_file(ec) || it->is_symlink(ec);
    }
    return n;
  }
  // A tree of `folders` folders of `files` files, each holding its own path.
  void Tree(const std::string& top, int folders, int files, size_t bytes = 0) {
    for (int d = 0; d < folders; ++d) {
      std::string dir = top + "/D" + std::to_string(d % 7) + "/S" + std::to_string(d);
      for (int f = 0; f < files; ++f) {
        std::string path = dir + "/F" + std::to_string(f) + ".DAT";
        sb_.Write(path, bytes == 0 ? path : Noise(path, bytes));
      }
    }
  }
  static std::string Noise(const std::string& seed, size_t bytes) {
    std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(seed)));
    std::string text(bytes, '\0');
    for (char& c : text) c = static_cast<char>(random());
    return text;
  }
  // Every file that is left below `top` holds what it held.
  void ExpectWholeTree(const std::string& top, size_t bytes, int round) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(sb_.Host(top), ec), end; !ec && it != end;
         it.increment(ec)) {
      if (!it->is_regular_file() || it->is_symlink()) continue;
      std::string below = it->path().string().substr(sb_.Root().size() + 1);
      if (below.find(".DAT") == std::string::npos) continue;
      std::string want = bytes == 0 ? below : Noise(below, bytes);
      ASSERT_TRUE(sb_.Read(below) == want) << round << " " << below;
    }
  }
  void ExpectOutsideWhole(int round) {
    EXPECT_EQ(sb_.Read("WORK/A.TXT"), "alpha") << round;
    EXPECT_EQ(sb_.Read("OUTSIDE/KEEP.TXT"), "keep") << round;
    EXPECT_EQ(sb_.Read("OUTSIDE/SUB/DEEP.TXT"), "deep") << round;
  }
  // The archiver's own test of an archive: true when every member is whole.
  static bool TestsWhole(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }
};

TEST_F(KillTorture, DeletingATreeRemovesNothingElse) {
  std::mt19937 random(20240612);
  harness::Script f8;
  f8.Key(tui::kKeyDown).Key(tui::kKeyF8).Keys("yy");
  int killed = 0;
  for (int round = 0; round < kRounds; ++round) {
    Tree("WORK/GAMES", 60, 30);
    fs::create_directory_symlink("../../../OUTSIDE", sb_.Host("WORK/GAMES/D0/OUT"));
    fs::create_symlink("../../../OUTSIDE/KEEP.TXT", sb_.Host("WORK/GAMES/D1/KEEP.LNK"));
    size_t all = FilesBelow("WORK/GAMES");
    size_t stopAt = std::uniform_int_distribution<size_t>(1, all - 1)(random);
    pid_t pid = Start(f8);
    bool ended = false;
    while (!(ended = Ended(pid)) && FilesBelow("WORK/GAMES") > stopAt) usleep(100);
    if (!ended) KillGroup(pid);
    killed += !ended && FilesBelow("WORK/GAMES") > 0;
    ExpectOutsideWhole(round);
    ExpectWholeTree("WORK/GAMES", 0, round);
    fs::remove_all(sb_.Host("WORK/GAMES"));
  }
  EXPECT_GT(killed, kRounds / 2);  // most kills came half way
}

TEST_F(KillTorture, PackingKeepsTheArchiveWholeAndEveryFile) {
  for (const char* type : {"z", "a"}) {
    std::string archive = std::string("WORK/GAMES.") + (type[0] == 'z' ? "ZIP" : "ARJ");
    std::string test = type[0] == 'z' ? "unzip -t " : "arj t ";
    constexpr size_t kBytes = 256 << 10;
    Tree("WORK/GAMES", 6, 6, kBytes);
    harness::Script altA;
    altA.Key(tui::kKeyDown).Key(tui::kKeyAltA).Keys(type);
    ASSERT_EQ(Run(altA), kScriptEnded);  // the old archive
    ASSERT_TRUE(TestsWhole(test + sb_.Host(archive))) << type;
    std::mt19937 random(20240613);
    for (int round = 0; round < kRounds; ++round) {
      sb_.Write("WORK/GAMES/NEW" + std::to_string(round) + ".TXT", "new");
      fs::remove(sb_.Host("comspec.log"));
      pid_t pid = Start(altA);
      while (!Ended(pid) && !sb_.Exists("comspec.log")) usleep(100);
      usleep(std::uniform_int_distribution<unsigned>(0, 60000)(random));
      KillGroup(pid);
      EXPECT_TRUE(TestsWhole(test + sb_.Host(archive))) << type << " " << round;
      ExpectWholeTree("WORK/GAMES", kBytes, round);
      EXPECT_EQ(FilesBelow("WORK/GAMES"), 36u + static_cast<size_t>(round) + 1) << round;
      ExpectOutsideWhole(round);
    }
    fs::remove_all(sb_.Host("WORK/GAMES"));
  }
}

}  // namespace
}  // namespace filemgr
