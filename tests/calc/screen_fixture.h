// Screen tests of TAMBRILU's tools in this process: a screen that "the shell
// left" is drawn first, the tool runs on a script, and the script ending
// inside a wait stops it there so that the screen can be read mid-dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/machine.h"
#include "tests/harness/harness.h"
#include "tui/tui.h"

namespace calc::testing {

inline std::vector<host::Cell> Snapshot(int firstRow = 1, int lastRow = 25) {
  const host::MachineSegment& m = host::Machine();
  return {m.text + (firstRow - 1) * host::kScreenCols, m.text + lastRow * host::kScreenCols};
}

// A screen of the shell's kind: a pattern, some text, the clock line.
inline void DrawShellScreen() {
  tui::FillPattern(1, 1, 80, 25, 1, 3, 177);
  for (int row = 2; row <= 24; row += 3)
    tui::WriteAt(3, row, 14, 1, "shell text on row " + std::to_string(row));
  tui::WriteAt(1, 25, 0, 7, " F1 Help  F2 Run  F3 Quit  the shell's key line");
  tui::ShowClock();
  tui::PlaceCursor(5, 7);
}

// Starts a headless machine with the shell's screen and runs tool on the
// script; true when the tool returned, false when the script ran out first.
inline bool RunTool(const harness::Script& script, const std::function<void()>& tool) {
  harness::StartHeadless(script);
  DrawShellScreen();
  try {
    tool();
  } catch (const harness::ScriptEnded&) {
    return false;
  }
  return true;
}

// The value field of a conversion row: the text from valueColumn on,
// trailing blanks removed.
inline std::string FieldText(int col, int row, int width = 22) {
  std::string text = harness::Text(col, row, width);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline int BeepsOf(int freq, int ms) {
  int n = 0;
  for (const host::Beeped& b : harness::Beeps()) n += b.freq == freq && b.ms == ms;
  return n;
}

}  // namespace calc::testing
