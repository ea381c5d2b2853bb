/*
 * Runs the clock saver between saving and restoring the text screen, provided that the first
 * argument is the expected switch.
 */
#include "saver/tambrils.h"

#include <cstdio>
#include <cstring>

#include "saver/clock_saver.h"
#include "saver/graphics/screen/graphics_screen.h"
#include "tui/screen.h"
#include "tui/tui.h"
#include "tui/window.h"

namespace saver {
namespace {

constexpr int kSaverSlot = 4;

void Refuse() {
  tui::Beep(1, 2000, 75);
  std::fputs("\nThis program needs TAMBRIL.EXE to run\n", stdout);
  std::fflush(stdout);
}

}  // namespace

int RunTambrils(int argc, char** argv) {
  // Refuse beeps through the tui, so this comes before the argument check.
  tui::StartTui();
  if (argc < 2 || std::strcmp(argv[1], "-A-") != 0) {
    Refuse();
    return 0;
  }
  tui::SaveScreen(kSaverSlot);
  graphics::GraphicsScreen screen;
  if (screen.Start() != graphics::kGraphicsOk) return 0;
  {
    graphics::Canvas canvas;
    Pacer pacer([&] { screen.Show(canvas.screen); }, screen.InputDuringStart());
    ClockSaver saver(canvas, pacer);
    StartClock(saver);
    RunCycles(saver);
  }
  screen.End();
  tui::RestoreScreen(kSaverSlot);
  tui::FreeScreen(kSaverSlot);
  tui::Flush();
  return 0;
}

}  // namespace saver
