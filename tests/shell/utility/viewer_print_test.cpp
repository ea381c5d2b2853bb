// Printing from the viewer on LPT1: the reminder, the job as the printer
// gets it, and the printer fault.
#include "shell/utility/viewer/viewer_print.h"

#include <gtest/gtest.h>

#include <string>

#include "host/dos/devices.h"
#include "host/printer.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/viewer/viewer.h"
#include "tests/shell/utility/utility_fixture.h"
#include "tui/input.h"

namespace utility {
namespace {

using harness::Script;

// Each row ends in CR LF, so Lines(54) makes exactly 54 rows.
std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "row " + std::to_string(i) + "\r\n";
  return text;
}

class Printing : public UtilityTest {
 protected:
  void SetUp() override {
    UtilityTest::SetUp();
    dos::SetPrinterHook(host::SystemPrinterHook());
    printed_ = sb_.Host("printed.txt");
    // With "file:" the job's bytes go to a host file, which Printed() reads back. Tests that need
    // another printer overwrite the variable before they call Print().
    setenv("TAMBRIL_PRINTER", ("file:" + printed_).c_str(), 1);
  }
  // The variable belongs to the whole process, so it would otherwise still be set for tests that
  // run later.
  void TearDown() override { unsetenv("TAMBRIL_PRINTER"); }

  // Alt-P in the viewer on DOC.TXT after `before`, then `then`.
  void Print(const std::string& content, const Script& then, const Script& before = {}) {
    sb_.Write("DOC.TXT", content);
    harness::Feed(before);
    // Alt-P is queued behind `before`, so the view can be moved first; the keys in `then` go to
    // the reminder and whatever follows it.
    harness::Feed(Script().Key(tui::kKeyAltP));
    RunScripted(then, [] { ViewDocument("C:\\DOC.TXT", "DOC.TXT"); });
  }
  // A job that was never started leaves no file, which reads here as an empty string.
  std::string Printed() { return sb_.Exists("printed.txt") ? sb_.Read("printed.txt") : ""; }

  std::string printed_;
};

// The cases sit on the page limit: 54 rows still fit one page, the 55th needs a second, and an
// empty file counts as one page.
TEST_F(Printing, TheReminderAnnouncesThePages) {
  struct Case {
    std::string content;
    const char* line;
  } cases[] = {
      {"", "* The program will print 1 page."},
      {Lines(54), "* The program will print 1 page."},
      {Lines(55), "* The program will print 2 pages."},
      {Lines(120), "* The program will print 3 pages."},
  };
  for (const Case& c : cases) {
    // No key answers the reminder, so the script runs out while it is still on the screen.
    Print(c.content, Script());
    std::string row = harness::Row(14);
    EXPECT_NE(row.find(c.line), std::string::npos) << row;
    EXPECT_EQ(harness::Text(34, 10, 12), " A REMINDER ");
    EXPECT_EQ(harness::Attr(34, 10), 0x6F);
  }
  EXPECT_EQ(Printed(), "");  // nothing yet
}

TEST_F(Printing, TheJobHasTheRowsTheBellAndTheFormFeed) {
  // Wherever the view stands, the whole file is printed.
  Print(Lines(120) + std::string(100, 'w') + "\tX\r\n\x1a\r\n", Script().Keys(" "),
        Script().Key(tui::kKeyPgDn).Key(tui::kKeyPgDn));
  // The 100 characters are cut into 80 + 20, and the tab is dropped, which puts X right behind the
  // 20. The \x1a row leaves nothing of its own: the bell and form feed rows also end the job of a
  // plain file.
  std::string expected =
      Lines(120) + std::string(80, 'w') + "\r\n" + std::string(20, 'w') + "X\r\n\a\r\n\f\r\n";
  EXPECT_EQ(Printed(), expected);
  // The view starts again at the top of the file.
  EXPECT_EQ(harness::Text(1, 3, 5), "row 1");
}

TEST_F(Printing, EscAtTheReminderPrintsNothing) {
  Print(Lines(10), Script().Key(tui::kKeyEsc));
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(harness::Text(1, 3, 5), "row 1");
}

TEST_F(Printing, AnOffPrinterShowsTheFault) {
  setenv("TAMBRIL_PRINTER", "off", 1);
  Print(Lines(10), Script().Keys(" "));
  EXPECT_EQ(harness::Text(28, 13, 24), "**** Printer Fault *****");
  EXPECT_EQ(harness::Text(28, 15, 24), "Printing will be ABORTED");
  EXPECT_EQ(harness::Attr(28, 13), 0x4E);
  EXPECT_EQ(harness::Beeps().back().freq, 2000);
}

TEST_F(Printing, AFailingCommandShowsTheFaultNeverSuccess) {
  // The command `false` exits with an error, so the fault must come from its exit status.
  setenv("TAMBRIL_PRINTER", "false", 1);
  Print(Lines(10), Script().Keys(" "));  // the job ends even as the script does
  EXPECT_EQ(harness::Text(28, 13, 24), "**** Printer Fault *****");
}

TEST_F(Printing, ACommandGetsTheTextAsUtf8AndAFileItsBytes) {
  std::string spool = sb_.Host("spool.txt");
  setenv("TAMBRIL_PRINTER", ("tee " + spool).c_str(), 1);
  // The space answers the reminder, and Esc then leaves the viewer.
  Print("\xc4\xc5\xc4 caf\x82\r\n", Script().Keys(" ").Key(tui::kKeyEsc));
  EXPECT_EQ(sb_.Read("spool.txt"), "\u2500\u253c\u2500 caf\u00e9\r\n\a\r\n\f\r\n");
  setenv("TAMBRIL_PRINTER", ("file:" + printed_).c_str(), 1);
  Print("\xc4\xc5\xc4 caf\x82\r\n", Script().Keys(" ").Key(tui::kKeyEsc));
  EXPECT_EQ(Printed(), "\xc4\xc5\xc4 caf\x82\r\n\a\r\n\f\r\n");
}

TEST_F(Printing, EachPrintIsOneJob) {
  std::string spool = sb_.Host("jobs");
  // Every job appends one line with its size: two prints, two jobs.
  sb_.Write("count.sh", "#!/bin/sh\nwc -c >> " + spool + "\n");
  std::system(("chmod +x " + sb_.Host("count.sh")).c_str());
  setenv("TAMBRIL_PRINTER", sb_.Host("count.sh").c_str(), 1);
  // Both jobs are printed in one viewer run. Each has 11 bytes: 5 for "one" with CR LF, 3 for the
  // bell row and 3 for the form feed row.
  Print("one\r\n", Script().Keys(" ").Key(tui::kKeyAltP).Keys(" ").Key(tui::kKeyEsc));
  EXPECT_EQ(sb_.Read("jobs"), "11\n11\n");
}

}  // namespace
}  // namespace utility
