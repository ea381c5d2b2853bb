#include "calc/tambrilu.h"

#include <cstdio>
#include <cstring>

#include "calc/calculator/calculator.h"
#include "calc/tables/conversion_tools.h"
#include "tui/screen.h"
#include "tui/tui.h"

namespace calc {

int RunTambrilu(int argc, char** argv) {
  // The tools draw their windows over whatever the screen shows.
  tui::StartTui();
  tui::SetQuitKey(tui::kKeyEsc, "Esc");  // each tool closes with Esc
  const char* tool = argc > 1 ? argv[1] : "";
  if (std::strcmp(tool, "-D-") == 0) {
    RunCalculator();
  } else if (std::strcmp(tool, "-E-") == 0) {
    RunComputerNumbers();
  } else if (std::strcmp(tool, "-F-") == 0) {
    RunGeneralTables();
  } else if (std::strcmp(tool, "-G-") == 0) {
    RunScientificTables();
  } else {
    tui::Beep(1, 2000, 75);
    std::fputs("\nThis program needs TAMBRIL.EXE to run\n", stdout);
    std::fflush(stdout);
    return 1;  // a refusal, not a success
  }
  tui::Flush();
  return 0;
}

}  // namespace calc
