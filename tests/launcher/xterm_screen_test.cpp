// The menu and TAMBRILU's tables in a real xterm on a virtual X server: the
// PC's own colours (the brown desktop, readable letters), the screen in the
// middle of a larger terminal in its border colour, and after F3 the
// terminal's own palette back, as queried with OSC 4 before and after.
// TAMBRIL_SCREENSHOTS=folder keeps the screenshots there as PNG files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/launcher/tmux_session.h"

namespace {

bool Installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  size_t Count(uint32_t colour, int x0, int y0, int x1, int y1) const {
    size_t n = 0;
    for (int y = y0; y < y1 && y < height; ++y)
      for (int x = x0; x < x1 && x < width; ++x) n += At(x, y) == colour;
    return n;
  }
};

uint32_t Big32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// An xwd dump of a 24-bit TrueColor screen (ZPixmap, 32 bits a pixel).
Image ReadXwd(const std::string& b) {
  Image image;
  if (b.size() < 100) return image;
  uint32_t headerSize = Big32(b, 0), width = Big32(b, 16), height = Big32(b, 20);
  uint32_t byteOrder = Big32(b, 28), bitsPerPixel = Big32(b, 44), bytesPerLine = Big32(b, 48);
  uint32_t red = Big32(b, 56), green = Big32(b, 60), blue = Big32(b, 64), colours = Big32(b, 76);
  size_t data = headerSize + colours * 12;
  if (bitsPerPixel != 32 || b.size() < data + size_t{bytesPerLine} * height) return image;
  auto shift = [](uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
  };
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(size_t{width} * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      size_t at = data + size_t{y} * bytesPerLine + x * 4;
      uint32_t p = 0;
      for (int k = 0; k < 4; ++k) {
        uint32_t byte = uint8_t(b[at + k]);
        p |= byteOrder == 0 ? byte << (8 * k) : byte << (8 * (3 - k));
      }
      uint32_t r = (p & red) >> shift(red), g = (p & green) >> shift(green),
               bl = (p & blue) >> shift(blue);
      image.rgb[size_t{y} * width + x] = r << 16 | g << 8 | bl;
    }
  return image;
}

constexpr uint32_t kBrown = 0xAA5500, kLightCyan = 0x55FFFF, kYellow = 0xFFFF55,
                   kLightGrey = 0xAAAAAA;

class XtermScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xdpyinfo", "xterm", "xwd", "xdotool"})
      if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
    s_ = std::make_unique<session::TmuxSession>(std::vector<session::TmuxSession::Entry>{});
    ASSERT_NO_FATAL_FAILURE(StartX());
  }
  void TearDown() override {
    if (xterm_ > 0) kill(xterm_, SIGKILL), waitpid(xterm_, nullptr, 0);
    if (xvfb_ > 0) kill(xvfb_, SIGTERM), waitpid(xvfb_, nullptr, 0);
  }

  // An X server on a display of its own: numbers from one that depends on
  // this process, so that tests running side by side do not meet, and the
  // next one when a number is taken or its server does not answer.
  void StartX() {
    int first = 100 + static_cast<int>(getpid() % 700);
    for (int number = first; number < first + 40; ++number) {
      std::string display = ":" + std::to_string(number);
      if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
      xvfb_ = fork();
      if (xvfb_ == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1400x900x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      bool exited = false;
      bool answers = session::WaitUntil(
          [&] {
            exited = exited || waitpid(xvfb_, nullptr, WNOHANG) == xvfb_;  // it gave up
            if (exited) return true;
            return std::system(("xdpyinfo -display " + display + " >/dev/null 2>&1").c_str()) == 0;
          },
          10);
      if (answers && !exited) {
        display_ = display;
        return;
      }
      if (!exited) {
        kill(xvfb_, SIGKILL);
        waitpid(xvfb_, nullptr, 0);
      }
      xvfb_ = 0;
    }
    FAIL() << "no X server started";
  }

  // xterm running the launcher between two queries of its sixteen colours.
  void StartXterm(int cols, int rows) {
    std::string query =
        "q() { stty -icanon -echo </dev/tty; for i in $(seq 0 15); do "
        "printf '\\033]4;%d;?\\007' $i >/dev/tty; "
        "IFS= read -r -t 3 -d \"$(printf '\\007')\" r </dev/tty; printf '%d %s\\n' $i "
        "\"${r##*;}\"; "
        "done; stty icanon echo </dev/tty; }\n";
    std::ofstream(s_->Path("xterm.sh"))
        << query << "q > before.tmp; mv before.tmp before\n. ./launch.sh\n"
        << "q > after.tmp; mv after.tmp after\nsleep 60\n";
    session::Options o;
    o.env = "TERM=xterm-256color";
    s_->WriteLaunchScript(o);
    xterm_ = fork();
    if (xterm_ == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      std::string geometry = std::to_string(cols) + "x" + std::to_string(rows) + "+0+0";
      std::string script = "cd " + s_->Path("") + " && exec bash xterm.sh";
      // Alt as Esc in front of the key, as most users set xterm up.
      execlp("xterm", "xterm", "-xrm", "XTerm*metaSendsEscape: true", "-tn", "xterm-256color",
             "-fa", "DejaVu Sans Mono", "-fs", "11", "-geometry", geometry.c_str(), "-e", "bash",
             "-c", script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  Image Screenshot(const std::string& name) {
    std::string path = s_->Path(name + ".xwd");
    std::system(("DISPLAY=" + display_ + " xwd -root -silent > " + path).c_str());
    const char* keep = std::getenv("TAMBRIL_SCREENSHOTS");
    if (keep && *keep && Installed("convert"))
      std::system(
          ("convert xwd:" + path + " -crop 1100x800+0+0 " + keep + "/" + name + ".png").c_str());
    return ReadXwd(session::ReadFile(path));
  }

  // Waits until the screen shows enough of a colour in the cells from
  // (col0, row0) to before (col1, row1) of a terminal of `cols` x `rows`.
  Image WaitForColour(const std::string& name, uint32_t colour, double share, int cols, int rows,
                      int col0, int row0, int col1, int row1) {
    Image image;
    session::WaitUntil(
        [&] {
          image = Screenshot(name);
          if (image.width == 0) return false;
          auto [x0, y0, x1, y1] = Cells(image, cols, rows, col0, row0, col1, row1);
          size_t all = static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0);
          return all > 1000 && image.Count(colour, x0, y0, x1, y1) >= share * all;
        },
        15);
    return image;
  }

  // The pixels of a rectangle of cells: the xterm window is at the top left
  // of the black root window, cells spread evenly over it.
  static std::array<int, 4> Cells(const Image& image, int cols, int rows, int col0, int row0,
                                  int col1, int row1) {
    int right = image.width, bottom = image.height;
    while (right > 1 && image.At(right - 1, 20) == 0) --right;
    while (bottom > 1 && image.At(20, bottom - 1) == 0) --bottom;
    double cw = right / static_cast<double>(cols), ch = bottom / static_cast<double>(rows);
    return {static_cast<int>(col0 * cw), static_cast<int>(row0 * ch), static_cast<int>(col1 * cw),
            static_cast<int>(row1 * ch)};
  }

  size_t CountIn(const Image& image, uint32_t colour, int cols, int rows, int col0, int row0,
                 int col1, int row1) {
    auto [x0, y0, x1, y1] = Cells(image, cols, rows, col0, row0, col1, row1);
    return image.Count(colour, x0, y0, x1, y1);
  }

  // The share of a rectangle of cells in a colour.
  double ShareIn(const Image& image, uint32_t colour, int cols, int rows, int col0, int row0,
                 int col1, int row1) {
    auto [x0, y0, x1, y1] = Cells(image, cols, rows, col0, row0, col1, row1);
    double all = static_cast<double>(x1 - x0) * (y1 - y0);
    return all > 0 ? image.Count(colour, x0, y0, x1, y1) / all : 0;
  }

  void Keys(const std::string& keys) {
    std::system(("DISPLAY=" + display_ + " timeout 20 xdotool search --sync --class xterm " +
                 "windowfocus --sync key --delay 120 " + keys + " >/dev/null 2>&1")
                    .c_str());
  }

  std::unique_ptr<session::TmuxSession> s_;
  std::string display_;
  pid_t xvfb_ = 0, xterm_ = 0;
};

TEST_F(XtermScreen, ThePcsColoursAndTheUsersPaletteBack) {
  StartXterm(80, 25);
  // The desktop below the group box (rows 7 and 8).
  Image menu = WaitForColour("menu-80x25", kBrown, 0.3, 80, 25, 2, 6, 78, 8);
  ASSERT_GT(menu.width, 0);
  EXPECT_GT(ShareIn(menu, kBrown, 80, 25, 2, 6, 78, 8), 0.3) << "the desktop is not brown";
  EXPECT_GT(CountIn(menu, kLightCyan, 80, 25, 0, 1, 80, 6), 50u) << "no light cyan group letters";
  EXPECT_GT(CountIn(menu, kYellow, 80, 25, 0, 1, 80, 6), 200u) << "no yellow group names";
  // TAMBRILU's general conversions, the first table: a light grey window.
  Keys("alt+u Down Down Down Down Down Down Down Down Return Return");
  Image table = WaitForColour("tables-80x25", kLightGrey, 0.4, 80, 25, 15, 5, 65, 20);
  EXPECT_GT(ShareIn(table, kLightGrey, 80, 25, 15, 5, 65, 20), 0.4) << "no table shown";
  Keys("Escape Escape Escape F3");
  ASSERT_TRUE(session::WaitUntil([&] { return access(s_->Path("after").c_str(), R_OK) == 0; }, 15));
  std::string before = session::ReadFile(s_->Path("before"));
  std::string after = session::ReadFile(s_->Path("after"));
  EXPECT_NE(before.find("3 rgb:"), std::string::npos) << "xterm did not answer the query";
  EXPECT_EQ(before.find("rgb:aaaa/5555/0000"), std::string::npos) << "the PC's palette before";
  EXPECT_EQ(after, before) << "the terminal's own palette is not back";
}

TEST_F(XtermScreen, ALargerTerminalShowsTheScreenInTheMiddleOfItsBorder) {
  StartXterm(120, 40);
  // The screen's cells are 20 columns and 7 rows further in.
  Image menu = WaitForColour("menu-120x40", kBrown, 0.3, 120, 40, 22, 13, 98, 15);
  ASSERT_GT(menu.width, 0);
  // Around it, the border colour the menu sets: light grey.
  EXPECT_GT(ShareIn(menu, kLightGrey, 120, 40, 0, 0, 120, 7), 0.9) << "above the screen";
  EXPECT_GT(ShareIn(menu, kLightGrey, 120, 40, 0, 7, 20, 32), 0.9) << "left of the screen";
  EXPECT_GT(ShareIn(menu, kLightGrey, 120, 40, 100, 7, 120, 32), 0.9) << "right of the screen";
  EXPECT_GT(ShareIn(menu, kLightGrey, 120, 40, 0, 33, 120, 40), 0.9) << "below the screen";
  EXPECT_EQ(CountIn(menu, kBrown, 120, 40, 0, 0, 20, 40), 0u) << "the desktop is not in the middle";
  Keys("alt+u Down Down Down Down Down Down Down Down Return Return");
  Image table = WaitForColour("tables-120x40", kLightGrey, 0.4, 120, 40, 35, 12, 85, 27);
  EXPECT_GT(ShareIn(table, kLightGrey, 120, 40, 35, 12, 85, 27), 0.4) << "no table shown";
  Keys("Escape Escape Escape F3");
  ASSERT_TRUE(session::WaitUntil([&] { return access(s_->Path("after").c_str(), R_OK) == 0; }, 15));
  EXPECT_EQ(session::ReadFile(s_->Path("after")), session::ReadFile(s_->Path("before")));
}

}  // namespace
