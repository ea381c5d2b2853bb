#include "tui/screen_saver.h"

#include <string>

#include "host/machine.h"
#include "tui/input.h"

namespace tui {

namespace {
std::string startDirectory;
}

void SetStartDirectory(const char* dosDir) { startDirectory = dosDir ? dosDir : ""; }

void StartScreenSaverProgram() {
  ++host::Machine().screenSaverRuns;
}

}  // namespace tui
