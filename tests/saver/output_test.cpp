// The framebuffer on the terminal: half blocks and sixel images show what
// the picture scaled to the terminal holds, only what changed is sent, and
// the terminal's answers are told from the keys that come with them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/keyboard/key_decoder.h"
#include "host/terminal/terminal_query.h"
#include "saver/graphics/screen/half_blocks.h"
#include "saver/graphics/screen/sixel.h"
#include "tests/saver/picture_files.h"
#include "tests/saver/saver_run.h"
#include "tests/saver/sixel_decoder.h"

namespace {

using graphics::ChangeMap;
using graphics::Framebuffer;

// The framebuffers the saver shows at its first ticks, at the turn and on
// the way up, with its random dots, squares and shapes.
std::vector<Framebuffer> SaverFrames() {
  std::vector<Framebuffer> frames;
  int tick = 0;
  saver_test::RunSaver(harness::Script().Ticks(470), harness::kDefaultClock,
                       [&](saver_test::SaverRun& run) {
                         if (tick < 3 || tick % 97 == 0 || tick > 440)
                           frames.push_back(run.canvas.screen);
                         ++tick;
                       });
  return frames;
}

// Nothing new sends nothing; then one pixel of `frame` changes, and what
// that sends is returned.
template <class Output>
std::string SendOnePixel(Output& output, Framebuffer& frame, Framebuffer& previous,
                         ChangeMap& changes) {
  changes.Compare(frame, previous);
  EXPECT_EQ(output.Render(frame, changes, false), "");
  frame.Set(320, 240, frame.Get(320, 240) == 13 ? 12 : 13);
  changes.Compare(frame, previous);
  return output.Render(frame, changes, false);
}

// Cells as a terminal keeps them after playing the half-block output.
struct CellTerminal {
  struct Cell {
    int fg = -1, bg = -1;
    std::string text;
  };
  int cols, rows;
  std::vector<Cell> cells;
  CellTerminal(int c, int r) : cols(c), rows(r), cells(static_cast<size_t>(c) * r) {}
  void Play(const std::string& b) {
    int col = 0, row = 0, fg = -1, bg = -1;
    for (size_t i = 0; i < b.size();) {
      if (b[i] == '\x1b') {
        size_t j = i + 2;
        std::vector<int> params{0};
        while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';' || b[j] == '?')) {
          if (b[j] == ';') params.push_back(0);
          if (b[j] >= '0' && b[j] <= '9') params.back() = params.back() * 10 + (b[j] - '0');
          ++j;
        }
        if (b[j] == 'H') row = params[0] - 1, col = params[1] - 1;
        if (b[j] == 'm')
          for (int p : params) {
            if (p == 0) fg = bg = -1;
            if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg = p;
            if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) bg = p;
          }
        i = j + 1;
        continue;
      }
      size_t length = (b[i] & 0x80) ? 3 : 1;
      Cell& cell = cells[static_cast<size_t>(row) * cols + col];
      cell = {fg, bg, b.substr(i, length)};
      ++col;
      i += length;
    }
  }
};

TEST(HalfBlockTest, CellsShowThePictureAndOnlyChangesAreSent) {
  const int cols = 80, rows = 25;
  graphics::HalfBlockOutput output(cols, rows);
  CellTerminal terminal(cols, rows);
  Framebuffer previous;
  ChangeMap changes;
  bool first = true;
  for (const Framebuffer& frame : SaverFrames()) {
    changes.Compare(frame, previous);
    terminal.Play(output.Render(frame, changes, first));
    first = false;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) {
        uint8_t upper = output.Scale().Sample(frame, col, row * 2);
        uint8_t lower = output.Scale().Sample(frame, col, row * 2 + 1);
        const CellTerminal::Cell& cell = terminal.cells[static_cast<size_t>(row) * cols + col];
        ASSERT_EQ(cell.bg, graphics::AnsiBackground(lower)) << col << "," << row;
        if (upper == lower) {
          ASSERT_EQ(cell.text, " ");
        } else {
          ASSERT_EQ(cell.text, "\xE2\x96\x80");
          ASSERT_EQ(cell.fg, graphics::AnsiForeground(upper)) << col << "," << row;
        }
      }
  }
  if (!saver_test::PictureFolder().empty()) {
    // The cells as a picture, eight pixels a half cell, to be looked at.
    std::vector<uint8_t> view(static_cast<size_t>(cols) * 8 * rows * 16);
    for (size_t i = 0; i < view.size(); ++i) {
      int x = static_cast<int>(i % (cols * 8)) / 8, y = static_cast<int>(i / (cols * 8)) / 8;
      int both = output.Shown(x, y / 2);
      view[i] = static_cast<uint8_t>(y % 2 ? both & 15 : both >> 4);
    }
    saver_test::WritePng(saver_test::PictureFolder() + "/half-blocks.png",
                         saver_test::FromIndexed(view.data(), cols * 8, rows * 16));
  }
  Framebuffer frame = previous;
  EXPECT_LT(SendOnePixel(output, frame, previous, changes).size(), 60u);
}

// Our decoder plays the sixel output as the terminal would: every pixel of
// the picture area then holds the scaled framebuffer, the last row none.
TEST(SixelTest, ImagesDecodeToTheScaledFramebuffer) {
  struct Terminal {
    int cols, rows, cellWidth, cellHeight;
  } const terminals[] = {{80, 25, 6, 13}, {80, 25, 9, 18}, {132, 43, 10, 20}, {100, 30, 7, 15}};
  std::vector<Framebuffer> frames = SaverFrames();
  for (const Terminal& t : terminals) {
    graphics::SixelOutput output(t.cols, t.rows, t.cellWidth, t.cellHeight);
    saver_test::SixelTerminal terminal(t.cols, t.rows, t.cellWidth, t.cellHeight);
    Framebuffer previous;
    ChangeMap changes;
    auto wrongPixels = [&](const Framebuffer& frame) {
      int wrong = 0;
      for (int y = 0; y < output.Height(); ++y)
        for (int x = 0; x < output.Width(); ++x)
          wrong += terminal.At(x, y) != output.Scale().Sample(frame, x, y);
      return wrong;
    };
    for (size_t n = 0; n < frames.size(); ++n) {
      changes.Compare(frames[n], previous);
      terminal.Play(output.Render(frames[n], changes, n == 0));
      ASSERT_EQ(wrongPixels(frames[n]), 0) << t.cellWidth << "x" << t.cellHeight << " frame " << n;
    }
    for (int y = output.Height(); y < terminal.Height(); ++y)
      for (int x = 0; x < terminal.Width(); ++x) ASSERT_EQ(terminal.At(x, y), 255) << "last row";
    // The picture keeps its 4:3 shape within the area.
    const graphics::PictureBox& box = output.Scale().Box();
    EXPECT_NEAR(box.width * 3.0, box.height * 4.0, 4.0);
    Framebuffer frame = previous;
    std::string one = SendOnePixel(output, frame, previous, changes);
    EXPECT_LT(one.size(), 300u);
    terminal.Play(one);
    EXPECT_EQ(wrongPixels(frame), 0);
  }
}

TEST(SixelTest, EncodingOfASmallImage) {
  const uint8_t pixels[] = {1, 1, 1, 1, 1, 4,  //
                            1, 1, 1, 1, 1, 4};
  std::string out = graphics::EncodeSixel(pixels, 6, 6, 2);
  // Blue in the two rows of five columns, red in the last column.
  EXPECT_EQ(out, "\x1bP9;1;0q\"1;1;6;2#1;2;0;0;67#1!5B$#4;2;67;0;0#4!5?B\x1b\\");
}

struct AnswerCase {
  const char* name;
  std::string bytes;
  bool answered, sixel;
  int width, height;
  std::string other;
};

TEST(TerminalAnswersTest, AnswersAreToldFromKeys) {
  const AnswerCase cases[] = {
      {"xterm vt340", "\x1b[4;325;480t\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true, 480, 325, ""},
      {"tmux", "\x1b[?1;2c", true, false, 0, 0, ""},
      {"vt220 class only", "\x1b[?62c", true, false, 0, 0, ""},
      {"keys around", "x\x1b[A\x1b[?64;4c", true, true, 0, 0, "x\x1b[A"},
      {"mouse report", "\x1b[<0;10;5M\x1b[?62;4c", true, true, 0, 0, "\x1b[<0;10;5M"},
      {"no answer yet", "\x1b[?62;", false, false, 0, 0, ""},
  };
  for (const AnswerCase& c : cases) {
    host::TerminalAnswers answers;
    std::string pending = c.bytes;
    host::ParseTerminalAnswers(pending, answers);
    EXPECT_EQ(answers.answered, c.answered) << c.name;
    EXPECT_EQ(host::HasSixel(answers), c.sixel) << c.name;
    EXPECT_EQ(answers.textWidthPixels, c.width) << c.name;
    EXPECT_EQ(answers.textHeightPixels, c.height) << c.name;
    EXPECT_EQ(answers.otherInput, c.other) << c.name;
  }
  // An answer split over two reads.
  host::TerminalAnswers answers;
  std::string pending = "\x1b[?63;";
  host::ParseTerminalAnswers(pending, answers);
  EXPECT_FALSE(answers.answered);
  pending += "4c";
  host::ParseTerminalAnswers(pending, answers);
  EXPECT_TRUE(host::HasSixel(answers));
  EXPECT_EQ(answers.otherInput, "");
}

// An answer that comes after the saver stopped waiting for it reaches the
// keyboard's decoder, which takes it for no key.
TEST(TerminalAnswersTest, LateAnswersAreNoKeys) {
  for (std::string answer :
       {"\x1b[?63;1;2;4;6;9;15;16;22;28c", "\x1b[?1;2c", "\x1b[4;325;480t", "\x1b[8;25;80t"}) {
    host::KeyDecoder decoder("xterm");
    std::string bytes = answer + "a";
    decoder.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    host::InputEvent event;
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.kind, host::InputEvent::kKey);
    EXPECT_EQ(event.key.ch, 'a') << "after " << answer.substr(1);
    EXPECT_FALSE(decoder.Next(event));
  }
}

}  // namespace
