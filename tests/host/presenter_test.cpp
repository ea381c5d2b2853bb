#include "host/terminal/presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using host::Cell;

struct Screen {
  std::vector<Cell> text = std::vector<Cell>(host::kScreenCells, Cell{' ', 7});
  std::vector<Cell> shown = std::vector<Cell>(host::kScreenCells, Cell{' ', 7});
  host::TerminalShown state{shown.data()};
  bool& valid = state.valid;
  host::FrameInput frame{};

  Screen() {
    frame.rows = 25;
    frame.termCols = 80;
    frame.termRows = 25;
    frame.pointerCol = frame.pointerRow = -1;
    frame.cursorHidden = true;
  }
  std::string Render() {
    frame.text = text.data();
    return host::RenderFrame(frame, state);
  }
  void Put(int col, int row, const std::string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size(); ++i)
      text[(row - 1) * 80 + col - 1 + i] = {static_cast<uint8_t>(s[i]), attr};
  }
};

TEST(PresenterTest, Cp437Glyphs) {
  EXPECT_STREQ(host::Cp437ToUtf8(1), "\u263A");
  EXPECT_STREQ(host::Cp437ToUtf8(16), "\u25BA");
  EXPECT_STREQ(host::Cp437ToUtf8(30), "\u25B2");
  EXPECT_STREQ(host::Cp437ToUtf8(31), "\u25BC");
  EXPECT_STREQ(host::Cp437ToUtf8('A'), "A");
  EXPECT_STREQ(host::Cp437ToUtf8(127), "\u2302");
  EXPECT_STREQ(host::Cp437ToUtf8(176), "\u2591");
  EXPECT_STREQ(host::Cp437ToUtf8(201), "\u2554");
  EXPECT_STREQ(host::Cp437ToUtf8(225), "\u00DF");
  EXPECT_STREQ(host::Cp437ToUtf8(255), "\u00A0");
}

TEST(PresenterTest, NothingChangedWritesNothing) {
  Screen s;
  s.Render();
  EXPECT_TRUE(s.valid);
  EXPECT_EQ(s.Render(), "");
}

TEST(PresenterTest, OnlyChangedCellsAreSent) {
  Screen s;
  s.Render();
  s.Put(10, 5, "Hi", 0x1F);
  EXPECT_EQ(s.Render(), "\x1b[5;10H\x1b[0;97;44mHi");  // white on blue
}

// A short frame reaches the terminal in one read; a long one goes inside a
// synchronized update, the cursor hidden while it is drawn.
TEST(PresenterTest, LongFramesAreSynchronizedUpdates) {
  Screen s;
  s.frame.cursorHidden = false;
  s.frame.cursorCol = 2;
  std::string first = s.Render();
  EXPECT_EQ(first.find("\x1b[?2026h\x1b[?25l\x1b[0m"), 0u) << "a repaint";
  EXPECT_NE(first.find("\x1b[1;3H\x1b[3 q\x1b[?25h\x1b[?2026l"), std::string::npos);
  s.Put(1, 3, "short", 0x1F);
  std::string small = s.Render();
  EXPECT_EQ(small.find("\x1b[?2026"), std::string::npos);
  EXPECT_EQ(small.find("\x1b[?25"), std::string::npos) << "the cursor stays shown";
  EXPECT_EQ(small.substr(small.size() - 6), "\x1b[1;3H") << "and comes back";
  for (int row = 5; row <= 12; ++row)
    s.Put(1, row, "the quick brown fox jumps over the lazy dog", 0x1E);
  std::string big = s.Render();
  EXPECT_EQ(big.find("\x1b[?2026h\x1b[?25l"), 0u);
  EXPECT_EQ(big.substr(big.size() - 25), "\x1b[1;3H\x1b[3 q\x1b[?25h\x1b[?2026l");
}

// Between two changes on a row the unchanged cells are written again where
// that is shorter than a move; a run of one plain character is repeated
// where the terminal repeats.
TEST(PresenterTest, GapsAndRuns) {
  Screen s;
  s.Put(1, 2, "abcdefghij", 0x17);
  s.Render();
  s.Put(1, 2, "X", 0x17);
  s.Put(3, 2, "Y", 0x17);
  EXPECT_EQ(s.Render(), "\x1b[2H\x1b[0;37;44mXbY") << "b written again";
  s.Put(1, 4, std::string(30, ' '), 0x4F);
  s.Put(40, 4, "Z", 0x4F);
  EXPECT_EQ(s.Render(), "\n\n\r\x1b[0;97;41m \x1b[29b\x1b[9CZ");
  host::TerminalOutput noRepeat;
  noRepeat.motions.repeat = false;
  s.frame.output = &noRepeat;
  s.Put(1, 5, std::string(30, '-'), 0x4F);
  EXPECT_EQ(s.Render(), "\n\r\x1b[0;97;41m" + std::string(30, '-'));
}

TEST(PresenterTest, ColoursMapToTheTerminalOrder) {
  struct {
    uint8_t attr;
    const char* sgr;
  } const cases[] = {
      {0x01, "0;34;40"}, {0x04, "0;31;40"}, {0x06, "0;33;40"},   {0x0E, "0;93;40"},
      {0x70, "0;30;47"}, {0x4F, "0;97;41"}, {0x9E, "0;93;44;5"},
  };
  for (const auto& c : cases) {
    Screen s;
    s.Render();
    s.Put(1, 1, "x", c.attr);
    EXPECT_NE(s.Render().find(std::string("\x1b[") + c.sgr + "m"), std::string::npos)
        << int{c.attr};
  }
}

TEST(PresenterTest, BlinkAsBrightBackground) {
  Screen s;
  s.frame.blinkAsBright = true;
  s.Render();
  s.Put(1, 1, "x", 0x9E);
  EXPECT_NE(s.Render().find("\x1b[0;93;104m"), std::string::npos);
}

// As a monochrome adapter shows the colour screen: whatever stands on a lit
// background (the highlight bars, fields, title and key lines) in reverse
// video, bright text bold, dark grey faint, so that a highlighted entry
// (white on red) stays apart from the others (yellow on blue).
TEST(PresenterTest, MonochromeAttributes) {
  struct {
    uint8_t attr;
    const char* sgr;
  } const cases[] = {{0x07, "\x1b[0m"},     {0x0F, "\x1b[0;1m"},   {0x01, "\x1b[0;4m"},
                     {0x70, "\x1b[0;7m"},   {0x00, "\x1b[0;8m"},   {0x87, "\x1b[0;5m"},
                     {0x4F, "\x1b[0;1;7m"}, {0x1E, "\x1b[0;1m"},   {0x0E, "\x1b[0;1m"},
                     {0x30, "\x1b[0;7m"},   {0x08, "\x1b[0;2m"},   {0x17, "\x1b[0m"},
                     {0x77, "\x1b[0;7;8m"}, {0x2E, "\x1b[0;1;7m"}, {0x9F, "\x1b[0;1;5m"}};
  for (const auto& c : cases) {
    Screen s;
    s.frame.mono = true;
    s.Render();
    s.Put(1, 1, "x", c.attr);
    EXPECT_NE(s.Render().find(std::string(c.sgr) + "x"), std::string::npos) << int{c.attr};
  }
}

TEST(PresenterTest, PointerIsAnInvertedCell) {
  Screen s;
  s.Put(5, 3, "P", 0x17);
  s.Render();
  s.frame.pointerCol = 4;
  s.frame.pointerRow = 2;
  std::string out = s.Render();
  EXPECT_NE(out.find("\x1b[3;5H"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;30;43mP"), std::string::npos);  // 0x17 ^ 0x77: black on brown
}

TEST(PresenterTest, SmallTerminalShowsANotice) {
  Screen s;
  s.frame.termCols = 60;
  std::string out = s.Render();
  EXPECT_NE(out.find("TAMBRIL needs a terminal of 80 x 24 or larger; F3 quits"), std::string::npos);
  EXPECT_FALSE(s.valid);
  s.frame.termRows = 23;
  s.frame.termCols = 80;
  s.frame.quitKey = "Esc";
  EXPECT_NE(s.Render().find("80 x 24 or larger; Esc quits"), std::string::npos);
}

TEST(PresenterTest, EightColoursMakeBrightForegroundsBold) {
  host::TerminalOutput eight;
  eight.colours = host::ColourDepth::k8;
  Screen s;
  s.frame.output = &eight;
  s.Render();
  s.Put(1, 1, "x", 0x1E);
  s.Put(2, 1, "y", 0x17);
  std::string out = s.Render();
  EXPECT_NE(out.find("\x1b[0;33;1;44mx\x1b[37;22my"), std::string::npos) << out;
}

TEST(PresenterTest, TrueColourUsesThePcsOwnValues) {
  host::TerminalOutput rgb;
  rgb.colours = host::ColourDepth::kTrue;
  Screen s;
  s.frame.output = &rgb;
  s.Render();
  s.Put(1, 1, "x", 0x6B);  // light cyan on brown
  EXPECT_NE(s.Render().find("\x1b[0;38;2;85;255;255;48;2;170;85;0mx"), std::string::npos);
}

// Without colours at all no colour escape is sent, whatever the screen holds.
TEST(PresenterTest, MonochromeSendsNoColour) {
  host::TerminalOutput mono;
  mono.colours = host::ColourDepth::kMono;
  Screen s;
  s.frame.output = &mono;
  s.frame.border = 4;
  s.frame.termCols = 100;
  for (int attr = 0; attr < 256; ++attr)
    s.Put(1 + attr % 80, 1 + attr / 80, "x", static_cast<uint8_t>(attr));
  std::string out = s.Render();
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_of("ABCDHJKhlmqst", at + 2);
    ASSERT_NE(end, std::string::npos);
    if (out[end] != 'm') continue;
    std::string params = ";" + out.substr(at + 2, end - at - 2) + ";";
    for (const char* colour : {";3", ";4", ";9", ";10"})
      for (size_t p = params.find(colour); p != std::string::npos; p = params.find(colour, p + 1))
        EXPECT_TRUE(params[p + strlen(colour)] == ';') << "colour in " << params;
  }
}

// One row short, the screen's rows 2 to 25 fill the terminal: the first
// shown row is row 2, row 1 is not drawn, and a cursor on it is hidden.
TEST(PresenterTest, OneRowShortShowsRowsTwoToTwentyFive) {
  Screen s;
  s.frame.termRows = 24;
  s.Put(1, 1, "title", 0x70);
  s.Put(1, 2, "second", 0x17);
  s.Put(1, 25, "keys", 0x30);
  s.frame.cursorHidden = false;
  s.frame.cursorCol = 3;
  s.frame.cursorRow = 0;
  std::string out = s.Render();
  EXPECT_TRUE(s.valid);
  EXPECT_EQ(out.find("title"), std::string::npos);
  EXPECT_NE(out.find("\x1b[H\x1b[37;44msecond"), std::string::npos) << "row 2 on the first line";
  EXPECT_NE(out.find("\r\x1b[30;46mkeys"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[25;"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25l"), std::string::npos) << "the cursor on row 1 is hidden";
  EXPECT_EQ(out.find("\x1b[?25h"), std::string::npos);
  host::ScreenView view = host::ViewOf(80, 24, 25);
  EXPECT_TRUE(view.fits);
  EXPECT_EQ(view.row, -1);
  EXPECT_FALSE(host::ViewOf(80, 23, 25).fits);
  EXPECT_FALSE(host::ViewOf(79, 25, 25).fits);
}

// A larger terminal shows the screen in its middle, the rest in the border
// colour, as a PC's overscan.
TEST(PresenterTest, ALargerTerminalCentresTheScreenInItsBorder) {
  Screen s;
  s.frame.termCols = 120;
  s.frame.termRows = 40;
  s.frame.border = 1;
  s.Put(1, 1, "top-left", 0x1F);
  std::string out = s.Render();
  EXPECT_NE(out.find("\x1b[0m\x1b[44m\x1b[2J"), std::string::npos) << "the surround in blue";
  EXPECT_NE(out.find("\x1b[8;21H"), std::string::npos) << "cell 1,1 at column 21, row 8";
  host::ScreenView view = host::ViewOf(120, 40, 25);
  EXPECT_EQ(view.col, 20);
  EXPECT_EQ(view.row, 7);
  // Without background colour erase the surround is written as blanks.
  host::TerminalOutput plain;
  plain.eraseInColour = false;
  s.frame.output = &plain;
  s.valid = false;
  out = s.Render();
  EXPECT_NE(out.find("\x1b[H" + std::string(120, ' ')), std::string::npos);
  EXPECT_NE(out.find("\x1b[8;101H" + std::string(20, ' ')), std::string::npos);
}

// Outside UTF-8 the glyphs come from the locale's set; those in the
// terminal's line-drawing set are drawn between its shift sequences.
TEST(PresenterTest, LineDrawingOutsideUtf8) {
  host::Charset ascii = host::MakeCharset("ANSI_X3.4-1968", "llqqxx", false);
  host::TerminalOutput out;
  out.glyphs = ascii.glyphs;
  out.startLineDrawing = "\x0e";
  out.endLineDrawing = "\x0f";
  Screen s;
  s.frame.output = &out;
  s.Render();
  s.Put(1, 1,
        "\xC9\xCD"
        "A",
        0x1F);
  std::string frame = s.Render();
  EXPECT_NE(frame.find("\x0elq\x0f"
                       "A"),
            std::string::npos)
      << frame;
  for (unsigned char c : frame) EXPECT_LT(c, 0x80);
}

TEST(PresenterTest, CursorShapeAndPlace) {
  Screen s;
  s.frame.cursorHidden = false;
  s.frame.cursorCol = 9;
  s.frame.cursorRow = 4;
  std::string out = s.Render();
  EXPECT_NE(out.find("\x1b[5;10H\x1b[3 q\x1b[?25h"), std::string::npos);
}

}  // namespace
