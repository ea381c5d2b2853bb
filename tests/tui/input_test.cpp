/*
 * Feeds scripted keys, clicks, pointer moves and timer ticks to the input routines and checks what
 * each call returns. A script is queued whole by StartHeadless, and the calls then take its events
 * in order while its ticks drive the clock, the button repeat and the screen saver. The results of
 * a click are left in the shared tui::input, so they have to be read before the next call. The
 * last tests run the saver as a real program, with a stub in its place.
 */
#include "tui/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "host/clock.h"
#include "tests/harness/harness.h"
#include "tui/clock.h"

namespace {

using harness::Script;

TEST(InputTest, WaitKeyCodes) {
  struct {
    uint8_t ch, scan, code;
  } const cases[] = {
      {0, 59, tui::kKeyF1},
      {0, 30, tui::kKeyAltA},
      {0, 80, tui::kKeyDown},
      {0, 32, tui::kKeyAltD},
      {0, 15, tui::kKeyShiftTab},
      {13, 28, 13},
      {'a', 30, 'a'},
      {27, 1, 27},
      {0xE0, 72, tui::kKeyUp},
      {0, 133, 5},  // F11: 128 + 133 kept to 8 bits
  };
  // All strokes are queued first and read back in the same order, so one lost or extra key would
  // shift the codes of those after it.
  Script s;
  for (const auto& c : cases) s.Stroke(c.ch, c.scan);
  harness::StartHeadless(s);
  for (const auto& c : cases) EXPECT_EQ(tui::WaitKey(), c.code) << int{c.scan};
}

TEST(InputTest, ClickReturnsZeroWithTheCell) {
  // Script cells count from 1 and tui::input counts from 0, so a click at 80, 25 is read as 79,
  // 24.
  harness::StartHeadless(Script().Click(80, 25).Click(3, 4, 2));
  EXPECT_EQ(tui::WaitKey(), 0);
  EXPECT_EQ(tui::input.mouseButton, 1);
  EXPECT_EQ(tui::input.mouseCol, 79);
  EXPECT_EQ(tui::input.mouseRow, 24);
  EXPECT_EQ(tui::WaitKey(), 0);
  EXPECT_EQ(tui::input.mouseButton, 2);
  EXPECT_EQ(tui::input.mouseCol, 2);
  EXPECT_EQ(tui::input.mouseRow, 3);
}

TEST(InputTest, RepeatWhileTheLeftButtonIsHeld) {
  harness::StartHeadless(Script().Press(10, 10).Ticks(5).Release().Ticks(5).Keys("x"));
  EXPECT_EQ(tui::WaitKey(), 0);  // the press
  // Goes in and comes out: true asks for repeats while the button is held, and it stays true only
  // if the call came back because of one.
  bool repeat = true;
  EXPECT_EQ(tui::WaitKey(repeat), 0);  // held: back after one tick
  EXPECT_TRUE(repeat);
  EXPECT_EQ(tui::input.mouseButton, 1);
  uint32_t before = host::BiosTicks();
  EXPECT_EQ(tui::WaitKey(repeat), 0);
  EXPECT_EQ(host::BiosTicks() - before, 1u);
  // Once released, the wait goes on to the next real input.
  for (int i = 0; i < 3 && repeat; ++i) tui::WaitKey(repeat);
  // The two calls above and the three in the loop use up the five held ticks, one each, so this
  // call finds the button released and waits for the key.
  EXPECT_EQ(tui::WaitKey(repeat), 'x');
  EXPECT_FALSE(repeat);
}

TEST(InputTest, ClockRunsWhileWaiting) {
  // 40 ticks are a little over two seconds, enough to pass midnight and change the date as well.
  harness::StartHeadless(Script().Ticks(40).Keys("q"), "1996-12-31 23:59:58");
  EXPECT_EQ(tui::WaitKey(), 'q');
  EXPECT_EQ(harness::Text(1, 1, 26), "12:00:00am  Wed 1/1/97    ");
}

// The run count is a total since the start. 3419 ticks are one too few, the next 3420 give one
// run, and 6840 are twice the limit and give two more, which makes three.
TEST(InputTest, ScreenSaverAfter3420IdleTicksOnce) {
  harness::StartHeadless(
      Script().Ticks(3419).Keys("a").Ticks(3420).Keys("b").Ticks(6840).Keys("c"));
  EXPECT_EQ(tui::WaitKey(), 'a');
  EXPECT_EQ(harness::ScreenSaverRuns(), 0u);
  EXPECT_EQ(tui::WaitKey(), 'b');
  EXPECT_EQ(harness::ScreenSaverRuns(), 1u);
  EXPECT_EQ(tui::input.idleSteps, 0);
  EXPECT_EQ(tui::WaitKey(), 'c');  // the counters restart after each run
  EXPECT_EQ(harness::ScreenSaverRuns(), 3u);
}

// The high scan codes 133, 134 and 140 come back 6 higher, as 139, 140 and 146, where WaitKey
// turns 133 into 5.
TEST(InputTest, ReadMenuKeyTable) {
  struct {
    uint8_t ch, scan, code;
  } const cases[] = {
      {0, 133, 139},        {0, 134, 140},         {0, 59, tui::kKeyF1},
      {0, 72, tui::kKeyUp}, {0, 83, tui::kKeyDel}, {0, 15, tui::kKeyShiftTab},
      {'z', 44, 'z'},       {0, 140, 146},
  };
  Script s;
  for (const auto& c : cases) s.Stroke(c.ch, c.scan);
  harness::StartHeadless(s);
  for (const auto& c : cases) EXPECT_EQ(tui::ReadMenuKey(), c.code) << int{c.scan};
}

TEST(InputTest, ReadMenuKeyPassesOverIgnoredKeys) {
  // Keypad 5 (76), scan 74, 78, 1 to 14 and 141+ are ignored.
  harness::StartHeadless(
      Script().Stroke(0, 76).Stroke(0, 74).Stroke(0, 141).Stroke(0, 28).Keys("k"));
  // One call uses up all four ignored strokes and returns only for the "k".
  EXPECT_EQ(tui::ReadMenuKey(), 'k');
}

TEST(InputTest, ReadMenuKeyMouseMoves) {
  harness::StartHeadless(Script()
                             .Keys("a")
                             .Move(10, 11)
                             .Move(10, 12)
                             .Move(10, 9)
                             .Move(13, 9)
                             .Move(11, 9)
                             .Click(11, 9)
                             .Click(11, 9, 2));
  // Sets the place the first move is measured from; GetMouse then takes it over. From there the
  // rows go 10, 11, 12, 9 and the columns 10, 13, 11, so each reported move is at least two cells.
  tui::MouseMoveTo(10, 10);
  tui::GetMouse();
  EXPECT_EQ(tui::ReadMenuKey(), 'a');
  EXPECT_EQ(tui::ReadMenuKey(), tui::kMenuMouseDown);  // two rows down; one did nothing
  EXPECT_EQ(tui::ReadMenuKey(), tui::kMenuMouseUp);
  EXPECT_EQ(tui::ReadMenuKey(), tui::kMenuMouseRight);
  EXPECT_EQ(tui::ReadMenuKey(), tui::kMenuMouseLeft);
  EXPECT_EQ(tui::ReadMenuKey(), tui::kMenuMouseLeftButton);
  EXPECT_EQ(tui::ReadMenuKey(), tui::kMenuMouseRightButton);
}

TEST(InputTest, WaitAnyInputTakesTheKey) {
  harness::StartHeadless(Script().Keys("xy"));
  tui::WaitAnyInput();
  EXPECT_EQ(tui::WaitKey(), 'y');
}

// As a DOS mouse driver after its reset: the pointer in the middle of the
// screen (cell 40, 12 counted from 0), over the whole screen.
TEST(InputTest, ThePointerStartsInTheMiddle) {
  harness::StartHeadless();
  tui::GetMouse();
  EXPECT_EQ(tui::input.mouseCol, 40);
  EXPECT_EQ(tui::input.mouseRow, 12);
  // MouseMoveTo counts from 1, unlike the fields read back below.
  tui::MouseMoveTo(80, 25);
  tui::GetMouse();
  EXPECT_EQ(tui::input.mouseCol, 79);
  EXPECT_EQ(tui::input.mouseRow, 24);
}

TEST(InputTest, NoMouseWithTheSettingOff) {
  // The variable is set only around StartHeadless, which is where it has to be in place. Removing
  // it at once keeps the mouse on for later tests in the same process.
  setenv("TAMBRIL_MOUSE", "off", 1);
  harness::StartHeadless(Script().Click(5, 5).Keys("k"));
  unsetenv("TAMBRIL_MOUSE");
  EXPECT_FALSE(tui::input.mousePresent);
  EXPECT_EQ(tui::WaitKey(), 'k');
  EXPECT_EQ(tui::input.mouseButton, 0);
}

TEST(InputTest, WaitingPastTheScriptEnds) {
  harness::StartHeadless(Script().Keys("a"));
  EXPECT_EQ(tui::WaitKey(), 'a');
  // The wait throws when nothing is left in the script, so a test that expects too much fails and
  // doesn't hang.
  EXPECT_THROW(tui::WaitKey(), harness::ScriptEnded);
}

}  // namespace

namespace {

// The saver is the program tambrils.exe of the start directory.
TEST(ScreenSaverTest, StartsTheProgramOfTheStartDirectory) {
  char dir[] = "/tmp/tambril-saver-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string folder = dir;
  // The link puts the built stub in the start directory under the saver's name.
  ASSERT_EQ(symlink(harness::ProgramPath("saverstub").c_str(), (folder + "/TAMBRILS.EXE").c_str()),
            0);
  std::string log = folder + "/saver.log";
  setenv("TAMBRIL_SAVER_LOG", log.c_str(), 1);
  setenv("TAMBRIL_DRIVES", ("C=" + folder).c_str(), 1);
  // The first wait reaches the limit exactly; the 100 ticks after it are far too few for a second
  // run.
  harness::StartHeadless(harness::Script().Ticks(3420).Keys("a").Ticks(100).Keys("b"));
  tui::SetStartDirectory("C:\\");
  EXPECT_EQ(tui::WaitKey(), 'a');
  EXPECT_EQ(tui::WaitKey(), 'b');
  std::ifstream in(log);
  std::string line, all;
  // The stub appends one line with its first argument each time it runs, so the number of lines is
  // the number of runs.
  int runs = 0;
  while (std::getline(in, line)) ++runs, all += line;
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(all, "-A-");
  unsetenv("TAMBRIL_SAVER_LOG");
  unsetenv("TAMBRIL_DRIVES");
  std::system(("rm -rf " + folder).c_str());
}

TEST(ScreenSaverTest, MissingSaverIsPassedOver) {
  harness::StartHeadless(harness::Script().Ticks(3420).Keys("a"));
  tui::SetStartDirectory("C:\\NOWHERE");
  EXPECT_EQ(tui::WaitKey(), 'a');
  // The run is counted although no program could be started, and the wait still goes on to the
  // key.
  EXPECT_EQ(harness::ScreenSaverRuns(), 1u);
}

}  // namespace
