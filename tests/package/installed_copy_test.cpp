// TAMBRIL installed as a user gets it: `cmake --install` of this build into a
// folder of its own (DESTDIR, prefix /usr), started by the installed
// `tambril` in a real terminal with a new HOME. The menu shows, the sample
// kept in a ZIP runs and comes back, F3 ends it; with the build folder hidden
// the installed copy works all the same; and a home set up by the installed
// copy follows the build tree when that starts it, and back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/tmux.h"
#include "tests/harness/whole_file.h"

namespace {

namespace fs = std::filesystem;

using harness::ShellQuote;

class InstalledCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    char dir[] = "/tmp/tambril-installed-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    root_ = dir;
    dest_ = root_ / "dest";
    std::string install = "DESTDIR=" + ShellQuote(dest_.string()) + " " +
                          ShellQuote(CMAKE_COMMAND) + " --install " + ShellQuote(BUILD_DIR) +
                          " --prefix /usr >" + ShellQuote((root_ / "install.log").string()) +
                          " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
  }

  void TearDown() override {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  std::string Tambril() const { return (dest_ / "usr/bin/tambril").string(); }

  // The launcher `program` with a clean environment and HOME `home`.
  static std::string Session(const std::string& program, const fs::path& home) {
    return "env -i HOME=" + ShellQuote(home.string()) + " TERM=xterm-256color PATH=/usr/bin:/bin " +
           ShellQuote(program);
  }

  // Runs `command` in a terminal: the menu of the sample home, the archived
  // sample run and back, F3, and the command's exit code 0.
  void RunTheSample(const std::string& command) {
    fs::path status = root_ / ("status" + std::to_string(++runs_));
    std::string whole = ShellQuote(status.string() + ".new");
    harness::Tmux t(command + "; echo $? >" + whole + " && mv " + whole + " " +
                    ShellQuote(status.string()));
    ASSERT_TRUE(t.WaitFor("F3 Exit", 20)) << command;
    ASSERT_TRUE(t.WaitFor("Hello from a ZIP"));
    t.SendKeys({"Enter"});
    ASSERT_TRUE(t.WaitFor("HELLO.TXT came out of HELLO.ZIP", 20));
    ASSERT_TRUE(t.WaitFor("Press any key"));
    t.SendKeys({"Space"});
    ASSERT_TRUE(t.WaitFor("F3 Exit", 20));
    // A key pressed while the shell is still busy after drawing (packing the
    // sample back) is dropped as typed ahead: press F3 again, as a user would,
    // until the session ends.
    bool ended = false;
    for (int tries = 0; tries < 5 && !ended; ++tries) {
      t.SendKeys({"F3"});
      ended = harness::WaitForFile(status.string(), 4);
    }
    ASSERT_TRUE(ended) << "F3 did not end the session";
    EXPECT_EQ(harness::ReadWhole(status.string()), "0\n");
  }

  // Where the home's link `name` leads.
  static std::string LinkOf(const fs::path& home, const std::string& name) {
    std::error_code error;
    fs::path target = fs::read_symlink(home / ".local/share/tambril/C" / name, error);
    return error ? "" : target.string();
  }

  fs::path root_, dest_;
  int runs_ = 0;
};

TEST_F(InstalledCopy, RunsFromItsOwnFoldersWithANewHome) {
  fs::path home = root_ / "home";
  fs::create_directories(home);
  RunTheSample(Session(Tambril(), home));
  // The home links to the installation, the installation got nothing new.
  std::string programs = (dest_ / "usr/libexec/tambril").string();
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRILM.EXE"), programs + "/tambrilm");
  EXPECT_EQ(LinkOf(home, "TAMBRIL/COMMAND.COM"), programs + "/command");
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRIL.DOC"),
            (dest_ / "usr/share/tambril/TAMBRIL.DOC").string());
  EXPECT_EQ(LinkOf(home, "SB16/DRV/CTMIDI.DRV"), programs + "/CTMIDI.DRV");
  EXPECT_EQ(LinkOf(home, "DOS/XCOPY.EXE"), programs + "/dostools");
  // The editor script and the associations are the user's copies.
  for (const char* file : {"DOS/EDIT.COM", "TAMBRIL/TAMBRIL.INF"}) {
    EXPECT_TRUE(fs::is_regular_file(home / ".local/share/tambril/C" / file)) << file;
    EXPECT_EQ(LinkOf(home, file), "") << file;
  }
  EXPECT_TRUE(fs::exists(home / ".local/share/tambril/C/TAMBRIL/SAMPLES/HELLO.ZIP"));
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dest_)) {
    EXPECT_LT(entry.last_write_time(), fs::last_write_time(home / ".local/share/tambril/C"))
        << entry.path() << " changed after the installation";
  }
}

TEST_F(InstalledCopy, WorksWithTheBuildFolderHidden) {
  if (geteuid() != 0) GTEST_SKIP() << "hiding the build folder takes a mount namespace (root)";
  fs::path home = root_ / "home";
  fs::create_directories(home);
  // A mount namespace of the session's own, where an empty folder covers the
  // build folder: the other tests, which run from the build, see it as ever.
  std::string hidden =
      "unshare --mount sh -c " +
      ShellQuote("mount -t tmpfs tambril-hidden \"$0\" && test ! -e \"$0/bin\" && exec " +
                 Session(Tambril(), home)) +
      " " + ShellQuote(BUILD_DIR);
  RunTheSample(hidden);
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRILD.EXE"),
            (dest_ / "usr/libexec/tambril/tambrild").string());
}

TEST_F(InstalledCopy, AHomeFollowsTheInstallationThatStartsIt) {
  fs::path home = root_ / "home";
  fs::create_directories(home);
  std::string installed = (dest_ / "usr/libexec/tambril/tambrilm").string();
  std::string built = fs::canonical(harness::ProgramPath("tambrilm")).string();
  RunTheSample(Session(Tambril(), home));
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRILM.EXE"), installed);
  RunTheSample(Session(harness::ProgramPath("tambril"), home));
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRILM.EXE"), built);
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRIL.DOC"),
            fs::canonical(harness::DataPath("TAMBRIL.DOC")).string());
  RunTheSample(Session(Tambril(), home));
  EXPECT_EQ(LinkOf(home, "TAMBRIL/TAMBRILM.EXE"), installed);
}

}  // namespace
