// The clock saver headless on a fixed clock: the panel and the time where
// they belong after a given number of ticks, the turn at the bottom, whole
// cycles, midnight, and what ends it.
#include <gtest/gtest.h>

#include "host/keyboard/bios_keyboard.h"
#include "saver/graphics/font.h"
#include "tests/saver/saver_run.h"

namespace {

using saver_test::RunSaver;
using saver_test::SaverRun;

constexpr int kLeft = 159, kRight = 499;
constexpr uint8_t kWhite = 15, kBlue = 1, kGrey = 8, kBlack = 0, kYellow = 14;
constexpr uint8_t kUnknown = 255;

// What the panel at `top` shows at (x, y), from its drawing: the 3-pixel
// white frame, the blue inside, the grey shadow line, the black row it has
// just left and the yellow time in the 8 x 8 font magnified 5 times.
uint8_t PanelPixel(int x, int y, int top, bool descent, const std::string& text) {
  int bottom = top + 60;
  auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  int textX = kLeft + (text.size() == 7 ? 35 : 8), textY = top + 12;
  if (in(x, textX, textX + 40 * static_cast<int>(text.size()) - 1) && in(y, textY, textY + 39)) {
    auto rows = graphics::Glyph(text[static_cast<size_t>((x - textX) / 40)]);
    int col = (x - textX) % 40 / 5, row = (y - textY) / 5;
    if ((rows[static_cast<size_t>(row)] >> (7 - col)) & 1) return kYellow;
  }
  if (descent ? y == top - 1 : y == bottom + 1)
    return in(x, kLeft - 1, kRight + 1) ? kBlack : kUnknown;
  int a = descent ? 3 : 4, b = descent ? 2 : 4;
  bool grey = (in(y, top + a - 1, top + a + 1) && in(x, kLeft + 3, kRight - 3)) ||
              (in(x, kRight - 4, kRight - 2) && in(y, top + a, bottom - 3)) ||
              (in(y, bottom - 4, bottom - 2) && in(x, kLeft + 3, kRight - 3)) ||
              (in(x, kLeft + 2, kLeft + 4) && in(y, top + b, bottom - 3));
  if (grey) return kGrey;
  if (in(x, kLeft + 2, kRight - 2) && in(y, top + 3, bottom - 3)) return kBlue;
  bool frame =
      ((in(y, top - 1, top + 1) || in(y, bottom - 1, bottom + 1)) && in(x, kLeft, kRight)) ||
      ((in(x, kLeft - 1, kLeft + 1) || in(x, kRight - 1, kRight + 1)) && in(y, top, bottom));
  return frame ? kWhite : kUnknown;
}

// Compares every pixel of the panel's box that its drawing fixes.
void ExpectPanel(const SaverRun& run, int top, bool descent, const std::string& text) {
  const graphics::Framebuffer& fb = run.canvas.screen;
  int wrong = 0;
  for (int y = top - 1; y <= top + 61; ++y)
    for (int x = kLeft - 1; x <= kRight + 1; ++x) {
      uint8_t want = PanelPixel(x, y, top, descent, text);
      if (want == kUnknown || !graphics::Framebuffer::OnScreen(x, y)) continue;
      if (fb.Get(x, y) != want && ++wrong <= 5)
        ADD_FAILURE() << "(" << x << "," << y << ") is " << int(fb.Get(x, y)) << ", not "
                      << int(want);
    }
  EXPECT_EQ(wrong, 0) << "pixels of the panel at top " << top;
}

TEST(TimeTextTest, TwelveHourClock) {
  struct {
    int hour, minute;
    const char* text;
  } const cases[] = {{0, 7, "12:07 AM"},  {0, 0, "12:00 AM"},   {12, 0, "12:00 PM"},
                     {13, 5, "1:05 PM"},  {10, 30, "10:30 AM"}, {9, 59, "9:59 AM"},
                     {23, 59, "11:59 PM"}};
  for (const auto& c : cases) EXPECT_EQ(saver::TimeText(c.hour, c.minute), c.text);
}

struct PanelCase {
  const char* clock;
  uint32_t ticks;
  int top;
  bool descent;
  const char* text;
};

class PanelTest : public ::testing::TestWithParam<PanelCase> {};

// After n ticks the panel's top is n on the way down; at the bottom (top
// 419 on the 640 x 480 screen) it pauses 25 ticks and turns.
TEST_P(PanelTest, PanelAndTimeWhereTheyBelong) {
  const PanelCase& c = GetParam();
  auto run = RunSaver(harness::Script().Ticks(c.ticks), c.clock);
  ASSERT_FALSE(run->ended);
  EXPECT_EQ(run->state.left, kLeft);
  EXPECT_EQ(run->state.right, kRight);
  EXPECT_EQ(run->state.top, c.top);
  EXPECT_EQ(run->state.bottom, c.top + 60);
  ExpectPanel(*run, c.top, c.descent, c.text);
  saver_test::KeepPicture(run->canvas.screen, "panel-" + std::to_string(c.ticks));
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, PanelTest,
    ::testing::Values(PanelCase{"1996-12-31 13:05:00", 0, 0, true, "1:05 PM"},
                      PanelCase{"1996-12-31 00:07:00", 0, 0, true, "12:07 AM"},
                      PanelCase{"1996-12-31 13:05:00", 1, 1, true, "1:05 PM"},
                      PanelCase{"1996-12-31 10:30:00", 200, 200, true, "10:30 AM"},
                      PanelCase{"1996-12-31 13:05:00", 419, 419, true, "1:05 PM"},
                      PanelCase{"1996-12-31 13:05:00", 444, 419, true, "1:05 PM"},
                      PanelCase{"1996-12-31 13:05:00", 445, 418, false, "1:05 PM"},
                      PanelCase{"1996-12-31 13:05:00", 800, 419 - 356, false, "1:05 PM"}),
    [](const auto& info) {
      std::string clock = std::string(info.param.clock).substr(11, 5);
      return "At" + clock.substr(0, 2) + clock.substr(3) + "After" +
             std::to_string(info.param.ticks);
    });

// The strip queue holds at most 63 strips and the turn-around stack 62; the
// panel goes down, turns, comes up, and starts again at the top, three times.
TEST(SaverCycleTest, ThreeWholeCyclesDownAndUp) {
  int rounds = 0, lastTop = 0, maxStrips = 0, maxTurn = 0, lowest = 0;
  auto run = RunSaver(harness::Script().Ticks(2800), harness::kDefaultClock, [&](SaverRun& r) {
    const saver::ClockSaver& s = r.state;
    maxStrips = std::max(maxStrips, s.strips.Live());
    maxTurn = std::max(maxTurn, s.turn.Live());
    lowest = std::max(lowest, s.top);
    if (lastTop == 1 && s.top == 0) ++rounds;  // back at the top
    lastTop = s.top;
  });
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(lowest, 419);
  EXPECT_LE(maxStrips, 63);
  EXPECT_EQ(maxTurn, 62);
  EXPECT_LE(run->state.top, 419);
  saver_test::KeepPicture(run->canvas.screen, "three-cycles");
}

TEST(SaverCycleTest, ClockMovesOnAcrossMidnight) {
  // 23:59:58: two seconds are 37 ticks.
  auto before = RunSaver(harness::Script().Ticks(20), "1996-12-31 23:59:58");
  ExpectPanel(*before, 20, true, "11:59 PM");
  auto after = RunSaver(harness::Script().Ticks(60), "1996-12-31 23:59:58");
  EXPECT_EQ(after->state.top, 60);
  ExpectPanel(*after, 60, true, "12:00 AM");
  saver_test::KeepPicture(after->canvas.screen, "after-midnight");
}

struct EndCase {
  const char* name;
  void (*input)(harness::Script&);
  bool ends;
  bool isKey;
};

class SaverEndTest : public ::testing::TestWithParam<EndCase> {};

// A key ends the saver within a tick and stays in the keyboard buffer for
// the caller to empty; so does a click of the left or the right button
// alone. Moving the pointer, or both buttons together, do not.
TEST_P(SaverEndTest, OnlyAKeyOrAClickOfOneButtonEndsIt) {
  const EndCase& c = GetParam();
  harness::Script script;
  script.Ticks(30);
  c.input(script);
  script.Ticks(20);
  auto run = RunSaver(script);
  EXPECT_EQ(run->ended, c.ends);
  if (!c.ends) return;
  EXPECT_LE(run->state.top, 31);
  if (c.isKey) {
    EXPECT_TRUE(host::KeyWaiting());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SaverEndTest,
    ::testing::Values(
        EndCase{"Key", [](harness::Script& s) { s.Keys("x"); }, true, true},
        EndCase{"Escape", [](harness::Script& s) { s.Key(27); }, true, true},
        EndCase{"LeftClick", [](harness::Script& s) { s.Click(10, 5, 1); }, true, false},
        EndCase{"RightClick", [](harness::Script& s) { s.Click(10, 5, 2); }, true, false},
        EndCase{"BothButtons", [](harness::Script& s) { s.Click(10, 5, 3); }, false, false},
        EndCase{"PointerMoved", [](harness::Script& s) { s.Move(40, 12); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Random(0) comes up when a slice's radius range or a sector's end angle is
// drawn as 0; every shape then still draws, with nothing divided by zero.
TEST(ShapeBurstTest, ZeroRangesDrawSafely) {
  saver::SaverRandom random;
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(1), 0);
  harness::StartHeadless(harness::Script().Ticks(1));
  SaverRun run;
  run.state.left = kLeft;
  run.state.right = kRight;
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    run.state.random.Seed(seed);
    saver::ShapeBurst(run.state);
  }
  saver_test::KeepPicture(run.canvas.screen, "shape-bursts");
  int lit = 0;
  for (uint8_t p : run.canvas.screen.Pixels()) lit += p != 0;
  EXPECT_GT(lit, 1000);
}

}  // namespace
