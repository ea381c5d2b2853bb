// The shipped programs in a real terminal: F1 in the menu shows the manual
// that the installation put into a fresh home, and it pages and prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/tmux.h"
#include "tests/harness/whole_file.h"

namespace {

TEST(ViewerTerminal, F1ShowsTheManualOfAFreshHome) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  char dir[] = "/tmp/tambril-viewterm-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string home = dir, printed = home + "/printed.txt";
  harness::Tmux t("env -i HOME=" + home + " TERM=xterm-256color PATH=/usr/bin:/bin" +
                  " TAMBRIL_PRINTER=file:" + printed + " " + harness::ProgramPath("tambril"));
  ASSERT_TRUE(t.WaitFor("F3 Exit"));
  t.SendKeys({"F1"});
  ASSERT_TRUE(t.WaitFor("VIEWING: TAMBRIL.DOC"));
  EXPECT_TRUE(t.WaitFor("CONTENTS"));
  t.SendKeys({"End"});
  EXPECT_TRUE(t.WaitFor("End of the manual"));
  t.SendKeys({"Home"});
  ASSERT_TRUE(t.WaitFor("CONTENTS"));
  t.SendKeys({"M-p"});
  ASSERT_TRUE(t.WaitFor("A REMINDER"));
  t.SendKeys({"Space"});
  // The job is done when its form feed is in the file.
  bool done = false;
  for (int i = 0; i < 500 && !done; ++i) {
    std::string job = harness::ReadWhole(printed);
    done = job.size() > 20000 && job.compare(job.size() - 3, 3, "\f\r\n") == 0;
    if (!done) usleep(10000);
  }
  EXPECT_TRUE(done);
  t.SendKeys({"Escape"});
  ASSERT_TRUE(t.WaitFor("F3 Exit"));
  t.SendKeys({"F3"});
  // The session ends with TAMBRIL; only then is the home left alone.
  for (int i = 0; i < 500 && !t.Query("#{pane_pid}").empty(); ++i) usleep(10000);
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

}  // namespace
