// TAMBRILS in xterm as a VT340, on an X server of the test's own: the
// terminal says it draws sixel graphics, and what it shows is the saver's
// framebuffer scaled to its pixels. Skipped where Xvfb, xterm or
// ImageMagick's import is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "saver/graphics/palette.h"
#include "saver/graphics/screen/sixel.h"
#include "tests/harness/harness.h"
#include "tests/saver/picture_files.h"
#include "tests/saver/saver_run.h"

namespace {

constexpr const char* kClock = "1996-12-31 13:05:00";
constexpr int kCols = 80, kRows = 25;

bool Installed(const char* program) {
  std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A process of the test's own, ended with it.
struct Child {
  pid_t pid = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Xvfb on a display it picks itself, with a white root window so that the
// terminal's black stands out.
bool StartXvfb(Child& server, std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  server.pid = fork();
  if (server.pid == 0) {
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-wr",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char number[16] = {};
  ssize_t got = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  if (got <= 0) return false;
  display = ":" + std::string(number, static_cast<size_t>(got - (number[got - 1] == '\n')));
  return true;
}

bool Screenshot(const std::string& display, const std::string& path, saver_test::RgbPicture& shot) {
  std::string command =
      "DISPLAY=" + display + " import -window root -depth 8 ppm:" + path + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && saver_test::ReadPpm(path, shot);
}

const uint8_t* PixelAt(const saver_test::RgbPicture& p, int x, int y) {
  return &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
}

bool IsPanelBlue(const uint8_t* rgb) { return rgb[0] < 20 && rgb[1] < 20 && rgb[2] > 150; }

TEST(XtermSixelTest, ShowsTheFramebufferScaledToTheTerminal) {
  if (!Installed("Xvfb") || !Installed("xterm") || !Installed("import"))
    GTEST_SKIP() << "needs Xvfb, xterm and ImageMagick";
  char dir[] = "/tmp/tambril-xterm-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string shotPath = std::string(dir) + "/shot.ppm";
  Child server, terminal;
  std::string display;
  ASSERT_TRUE(StartXvfb(server, display));
  terminal.pid = fork();
  if (terminal.pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    for (const char* name : {"TAMBRIL_DISPLAY", "TAMBRIL_SCRIPT", "TAMBRIL_MACHINE"})
      unsetenv(name);
    setenv("TAMBRIL_CLOCK", kClock, 1);  // stands still: the first frame stays
    std::string saver = harness::ProgramPath("tambrils") + " -A-; sleep 60";
    execlp("xterm", "xterm", "-ti", "vt340", "-geometry", "80x25+0+0", "-bw", "0", "-b", "0", "-fn",
           "fixed", "-e", "sh", "-c", saver.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Waits for the panel's blue, then for the picture to settle.
  saver_test::RgbPicture shot;
  bool seen = false;
  for (int attempt = 0; attempt < 200 && !seen; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Screenshot(display, shotPath, shot)) continue;
    for (int y = 0; y < 60 && !seen; ++y)
      for (int x = 0; x < shot.width && !seen; ++x) seen = IsPanelBlue(PixelAt(shot, x, y));
  }
  ASSERT_TRUE(seen) << "no picture in xterm";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Screenshot(display, shotPath, shot));
  if (!saver_test::PictureFolder().empty())
    saver_test::WritePng(saver_test::PictureFolder() + "/xterm-sixel.png", shot);

  // The terminal's size in pixels: where the white root begins, below and
  // right of its last row, which the picture leaves black.
  int width = 0, height = 0;
  while (height < shot.height && PixelAt(shot, 0, height)[0] < 250) ++height;
  while (height > 0 && width < shot.width && PixelAt(shot, width, height - 1)[0] < 250) ++width;
  ASSERT_EQ(width % kCols, 0);
  ASSERT_EQ(height % kRows, 0);

  // The same first frame, drawn here and scaled as the saver scales it.
  auto run = saver_test::RunSaver(harness::Script(), kClock);
  graphics::SixelOutput expected(kCols, kRows, width / kCols, height / kRows);
  expected.Render(run->canvas.screen, graphics::ChangeMap(), true);
  int wrong = 0;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      const graphics::Rgb& want =
          graphics::kPalette[expected.Shown()[static_cast<size_t>(y) * expected.Width() + x]];
      const uint8_t* got = PixelAt(shot, x, y);
      bool same = std::abs(got[0] - want.r) <= 4 && std::abs(got[1] - want.g) <= 4 &&
                  std::abs(got[2] - want.b) <= 4;
      if (!same && ++wrong <= 5)
        ADD_FAILURE() << x << "," << y << " shows " << int(got[0]) << "," << int(got[1]) << ","
                      << int(got[2]);
    }
  EXPECT_EQ(wrong, 0);
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
