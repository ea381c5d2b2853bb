// Writes the key code of every input to the file named by its first
// argument, one line each ("code col row button" for clicks), through WaitKey,
// or through ReadMenuKey when the second argument is "menu". Ctrl-] ends it.
#include <cstdio>
#include <cstring>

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
    FILE* f = std::fopen(argv[1], "a");
    if (!f) return 1;
    if (code == 0 && !menu) {
      std::fprintf(f, "0 %d %d %d\n", tui::input.mouseCol, tui::input.mouseRow,
                   tui::input.mouseButton);
    } else {
      std::fprintf(f, "%d\n", code);
    }
    std::fclose(f);
  }
}
