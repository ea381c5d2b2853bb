/*
 * Runs the screen saver from the start directory held here; if none was set, the first run takes
 * the current directory and keeps it for later runs.
 */
#include "tui/screen_saver.h"

#include <string>

#include "host/dos/dirs.h"
#include "host/machine.h"
#include "host/program.h"
#include "tui/input.h"

namespace tui {

namespace {
std::string startDirectory;
bool startDirectoryKnown = false;
}  // namespace

void SetStartDirectory(const char* dosDir) {
  startDirectory = dosDir ? dosDir : "";
  startDirectoryKnown = true;
}

void StartScreenSaverProgram() {
  if (!startDirectoryKnown) SetStartDirectory(dos::CurrentPath().c_str());
  std::string program = startDirectory;
  if (program.empty() || program.back() != '\\') program += '\\';
  program += "tambrils.exe";
  // Counted before the start, so a failed run counts too.
  ++host::Machine().screenSaverRuns;
  int exitCode = 0;
  host::RunDosProgram(program, {"-A-"}, host::ScreenUse::kSharedScreen, exitCode);
}

}  // namespace tui
