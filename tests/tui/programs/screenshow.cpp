// A test program that draws everything the screen can show: the five frame
// styles, every foreground and background pair, all 256 characters and a
// shadowed window. It writes its text buffer to the file named by its first
// argument, then waits: "q" ends it, "s" ends it with SIGSEGV, "c" runs the
// program named by its second argument (with the arguments after it) as a
// child over its screen, "m" changes the screen as the programs do (a bar
// moves, numbers change down a column, runs of blanks and scattered cells,
// the last column, the cursor) and writes the buffer again.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "host/keyboard/bios_keyboard.h"
#include "host/machine.h"
#include "host/program.h"
#include "host/terminal/presenter.h"
#include "tests/harness/whole_file.h"
#include "tui/tui.h"

namespace {

void Draw() {
  using namespace tui;
  ClearArea(1, 1, 80, 25, 7, 0);
  for (int style = 0; style <= 4; ++style)
    DrawBox(1 + style * 8, 1, 7 + style * 8, 4, 15, 1 + style, style);
  for (int pair = 0; pair < 256; ++pair)
    FastWrite(1 + pair % 64, 6 + pair / 64, static_cast<uint8_t>(pair),
              std::string(1, static_cast<char>('A' + pair / 16)));
  for (int ch = 0; ch < 256; ++ch)
    FastWrite(1 + ch % 64, 15 + ch / 64, 0x1E, std::string(1, static_cast<char>(ch)));
  OpenWindow(50, 1, 75, 5, 15, 4, 7);
  WriteCenteredIn(50, 75, 3, 15, 4, "shadowed");
  CursorOff();
}

// The changes of step `step`, the same in every run.
void Change(int step) {
  using namespace tui;
  uint32_t seed = 2463534242u + static_cast<uint32_t>(step) * 7919u;
  auto next = [&seed](uint32_t n) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<int>(seed % n);
  };
  int bar = 6 + step % 4;
  FastWrite(12, bar, 0x1E, " FILE" + std::to_string(step) + "           <DIR>  12/22/26  2:46p");
  FastWrite(12, bar + 1, 0x4B, " FILE" + std::to_string(step + 1) + "           <DIR>  12/22/26");
  for (int row = 12; row <= 20; ++row) FastWrite(48, row, 0x1F, std::to_string(step * 19 + row));
  FastWrite(1 + next(40), 22, static_cast<uint8_t>(next(256)), std::string(10 + next(30), ' '));
  FastWrite(80, 2 + next(23), static_cast<uint8_t>(next(256)), std::string(1, 'A' + step % 26));
  static const char kGlyphs[] =
      " \xB0\xC4\xCD\xDB"
      "ab12-.\x01\x10";
  for (int k = 0; k < 30; ++k)
    FastWrite(1 + next(80), 1 + next(25), static_cast<uint8_t>(next(256)),
              std::string(1, kGlyphs[next(sizeof kGlyphs - 1)]));
  if (step % 2) {
    PlaceCursor(1 + next(80), 1 + next(25));
    CursorOn();
  } else {
    CursorOff();
  }
}

// The text buffer as a file that a waiting test finds whole or not at all.
void Dump(const char* path) {
  const host::MachineSegment& m = host::Machine();
  const char* cells = reinterpret_cast<const char*>(m.text);
  harness::WriteWhole(path,
                      std::string_view(cells, sizeof(host::Cell) * m.rows * host::kScreenCols));
}

}  // namespace

int main(int argc, char** argv) {
  tui::StartTui();
  Draw();
  tui::Flush();
  if (argc > 1) Dump(argv[1]);
  for (;;) {
    // Keys are read without the clock line, so the screen stays as dumped.
    host::Present();
    uint8_t key = host::ReadKeyStroke().ch;
    if (key == 'q') return 0;
    if (key == 's') raise(SIGSEGV);
    if (key == 'm') {
      static int step = 0;
      Change(step++);
      tui::Flush();
      if (argc > 1) Dump(argv[1]);
    }
    if (key == 'c' && argc > 2) {
      int code = 0;
      std::vector<std::string> childArgs(argv + 3, argv + argc);
      host::RunProgram(argv[2], childArgs, host::ScreenUse::kSharedScreen, code);
      // As the screen saver's caller: a key the child only saw waiting goes.
      host::EmptyTypeAhead();
      tui::Flush();
      if (argc > 1) Dump(argv[1]);
    }
  }
}
