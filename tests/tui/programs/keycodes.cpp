// Writes the key code of every input to the file named by its first
// argument, one line each ("code col row button" for clicks), through WaitKey,
// or through ReadMenuKey when the second argument is "menu". Ctrl-] ends it;
// "B" keeps it busy for a second after writing its code, as a long operation.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/keyboard/bios_keyboard.h"
#include "tests/harness/whole_file.h"
#include "tui/tui.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool menu = argc > 2 && std::strcmp(argv[2], "menu") == 0;
  tui::StartTui();
  tui::ClearArea(1, 1, 80, 25, 7, 0);
  tui::WriteAt(1, 3, 15, 0, "ready");
  for (;;) {
    uint8_t code = menu ? tui::ReadMenuKey() : tui::WaitKey();
    if (code == 29) return 0;
    std::string line = std::to_string(code);
    if (code == 0 && !menu) {
      line += " " + std::to_string(tui::input.mouseCol) + " " +
              std::to_string(tui::input.mouseRow) + " " + std::to_string(tui::input.mouseButton);
    }
    // The test waits for each line: it must never read half of one. It
    // types the next key once it sees the line, so the keyboard is looked at
    // just before the line shows: however slowly a loaded machine writes
    // it, the next key is never one typed while the program was busy.
    std::string next = std::string(argv[1]) + ".next";
    if (!harness::WriteWhole(next, harness::ReadWhole(argv[1]) + line + "\n")) return 1;
    host::KeyWaiting();
    if (std::rename(next.c_str(), argv[1]) != 0) return 1;
    if (code == 'B') {
      struct timespec second = {1, 0};
      nanosleep(&second, nullptr);
    }
  }
}
