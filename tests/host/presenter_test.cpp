#include "host/presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::Cell;

struct Screen {
  std::vector<Cell> text = std::vector<Cell>(host::kScreenCells, Cell{' ', 7});
  std::vector<Cell> shown = std::vector<Cell>(host::kScreenCells, Cell{' ', 7});
  bool valid = false;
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
    return host::RenderFrame(frame, shown.data(), valid);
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
  std::string out = s.Render();
  EXPECT_NE(out.find("\x1b[5;10H"), std::string::npos);
  EXPECT_NE(out.find("Hi"), std::string::npos);
  EXPECT_NE(out.find("97;44"), std::string::npos);  // white on blue
  EXPECT_EQ(out.find("\x1b[?2026h"), 0u);           // one synchronized update
  EXPECT_NE(out.find("\x1b[?2026l"), std::string::npos);
  EXPECT_LT(out.size(), 60u);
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

TEST(PresenterTest, MonochromeAttributes) {
  struct {
    uint8_t attr;
    const char* sgr;
  } const cases[] = {{0x07, "\x1b[0m"},   {0x0F, "\x1b[0;1m"}, {0x01, "\x1b[0;4m"},
                     {0x70, "\x1b[0;7m"}, {0x00, "\x1b[0;8m"}, {0x87, "\x1b[0;5m"}};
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

TEST(PresenterTest, CursorShapeAndPlace) {
  Screen s;
  s.frame.cursorHidden = false;
  s.frame.cursorCol = 9;
  s.frame.cursorRow = 4;
  std::string out = s.Render();
  EXPECT_NE(out.find("\x1b[5;10H\x1b[3 q\x1b[?25h"), std::string::npos);
}

}  // namespace
