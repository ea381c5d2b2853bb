// The DOS prompt in a real terminal: MORE waits after each screenful for a
// key from the console, CHOICE in a batch file takes one key, DELTREE asks
// [yn] and takes one key.
#include <unistd.h>

#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/tmux.h"
#include "tests/tools/command/command_runner.h"

namespace command_test {
namespace {

class PromptTmuxTest : public CommandTest {};

// Looks at the screen once, without waiting, so each call below follows a WaitFor for output of
// the same step. A text split over two lines of the screen isn't found.
bool Shows(harness::Tmux& terminal, const std::string& text) {
  for (const std::string& line : terminal.Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(PromptTmuxTest, MoreChoiceAndDeltreeTakeKeysFromTheConsole) {
  if (!harness::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  std::string text;
  // Sixty lines don't fit on two screens of 25 rows, so MORE has to stop twice before the last
  // line appears.
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + " of the text\r\n";
  Write("c/LONG.TXT", text);
  // IF ERRORLEVEL 2 holds for 2 and above. Key b is second in /c:ab and gives 2, which jumps to
  // :b; key a gives 1 and falls through to "picked A".
  Write("c/T.BAT",
        "@echo off\r\nchoice /c:ab Pick\r\nif errorlevel 2 goto b\r\necho picked A\r\n"
        "goto end\r\n:b\r\necho picked B\r\n:end\r\n");
  MakeFolder("c/GONE/SUB");
  harness::Tmux terminal(
      "TAMBRIL_DRIVES='C=" + Host("c") + "' TAMBRIL_DOS_PATH= " + harness::ProgramPath("command"),
      80, 25);
  ASSERT_TRUE(terminal.WaitFor("C:\\>"));

  // With -l tmux types the text literally, so Enter needs a call of its own or it would be typed
  // as a word.
  terminal.SendKeys({"-l", "type LONG.TXT | more"});
  terminal.SendKeys({"Enter"});
  ASSERT_TRUE(terminal.WaitFor("-- More --"));
  EXPECT_TRUE(Shows(terminal, "line 23 of the text"));
  EXPECT_FALSE(Shows(terminal, "line 25 of the text"));
  terminal.SendKeys({"Space"});
  // Waits for a line of the second page, since "-- More --" from the first page could still be on
  // the screen and match at once.
  ASSERT_TRUE(terminal.WaitFor("line 47 of the text"));
  terminal.SendKeys({"Space"});
  ASSERT_TRUE(terminal.WaitFor("line 60 of the text"));

  terminal.SendKeys({"-l", "cls"});
  terminal.SendKeys({"Enter"});
  terminal.SendKeys({"-l", "T"});
  terminal.SendKeys({"Enter"});
  ASSERT_TRUE(terminal.WaitFor("Pick[A,B]?"));
  // No Enter follows: the test passes only if CHOICE acts on the key alone.
  terminal.SendKeys({"b"});
  ASSERT_TRUE(terminal.WaitFor("picked B"));
  EXPECT_TRUE(Shows(terminal, "Pick[A,B]?B"));

  terminal.SendKeys({"-l", "deltree C:\\GONE"});
  terminal.SendKeys({"Enter"});
  ASSERT_TRUE(terminal.WaitFor("all its subdirectories? [yn]"));
  terminal.SendKeys({"y"});
  ASSERT_TRUE(terminal.WaitFor("Deleting C:\\GONE..."));
  // The message can appear before the folder is gone, so this polls for up to 10 seconds (400
  // times 25 ms).
  for (int tries = 0; tries < 400 && Exists("c/GONE"); ++tries) usleep(25000);
  EXPECT_FALSE(Exists("c/GONE"));
}

}  // namespace
}  // namespace command_test
