/*
 * Runs the external calculator program, drops its exit code, and flushes the keyboard before
 * control returns to the caller.
 */
#include "shell/utility/calc_tools.h"

#include "host/program.h"
#include "shell/menu/shell_state.h"
#include "tui/tui.h"

namespace utility {

void RunCalcTool(const std::string& startDir, const char* tool) {
  int exitCode = 0;
  host::RunDosProgram(menu::JoinDir(startDir, "tambrilu.exe"), {tool},
                      host::ScreenUse::kSharedScreen, exitCode);
  tui::FlushKeyboard();
}

}  // namespace utility
