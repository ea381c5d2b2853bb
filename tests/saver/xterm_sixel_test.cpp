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
bool StartXvfbOnce(Child& server, std::string& display) {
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
  if (got <= 0 || number[0] < '0' || number[0] > '9') return false;
  display = ":" + std::to_string(std::atoi(number));
  // Alive and listening: another server starting at the same moment can
  // take the display from under it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  return waitpid(server.pid, nullptr, WNOHANG) == 0 && access(socket.c_str(), F_OK) == 0;
}

bool StartXvfb(Child& server, std::string& display) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (StartXvfbOnce(server, display)) return true;
    if (server.pid > 0) {
      kill(server.pid, SIGTERM);
      waitpid(server.pid, nullptr, 0);
      server.pid = -1;
    }
  }
  return false;
}

bool Screenshot(const std::string& display, const std::string& path, saver_test::RgbPicture& shot) {
  std::string command =
      "DISPLAY=" + display + " import -window root -depth 8 ppm:" + path + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && saver_test::ReadPpm(path, shot);
}

const uint8_t* PixelAt(const saver_test::RgbPicture& p, int x, int y) {
  return &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
}

// What differs between the screenshot and the framebuffer as the saver
// scales it to the terminal's pixels; empty when nothing does.
std::string Mismatch(const saver_test::RgbPicture& shot, const graphics::Framebuffer& screen) {
  // The terminal's size in pixels: where the white root begins, below and
  // right of its last row, which the picture leaves black.
  int width = 0, height = 0;
  while (height < shot.height && PixelAt(shot, 0, height)[0] < 250) ++height;
  while (height > 0 && width < shot.width && PixelAt(shot, width, height - 1)[0] < 250) ++width;
  if (width % kCols != 0 || height % kRows != 0 || width == 0 || height == 0)
    return "a terminal of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  graphics::SixelOutput expected(kCols, kRows, width / kCols, height / kRows);
  expected.Render(screen, graphics::ChangeMap(), true);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x) {
      const graphics::Rgb& want =
          graphics::kPalette[expected.Shown()[static_cast<size_t>(y) * expected.Width() + x]];
      const uint8_t* got = PixelAt(shot, x, y);
      bool same = std::abs(got[0] - want.r) <= 4 && std::abs(got[1] - want.g) <= 4 &&
                  std::abs(got[2] - want.b) <= 4;
      if (!same && wrong++ == 0)
        first = std::to_string(x) + "," + std::to_string(y) + " shows " + std::to_string(got[0]) +
                "," + std::to_string(got[1]) + "," + std::to_string(got[2]);
    }
  return wrong ? std::to_string(wrong) + " pixels differ, first " + first : "";
}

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
  // The same first frame drawn here; screenshots are taken until xterm
  // shows it whole (it may still be drawing when the first one is taken).
  auto run = saver_test::RunSaver(harness::Script(), kClock);
  saver_test::RgbPicture shot;
  std::string mismatch = "no screenshot";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!mismatch.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (Screenshot(display, shotPath, shot)) mismatch = Mismatch(shot, run->canvas.screen);
  }
  if (!saver_test::PictureFolder().empty())
    saver_test::WritePng(saver_test::PictureFolder() + "/xterm-sixel.png", shot);
  EXPECT_EQ(mismatch, "");
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
