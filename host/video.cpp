/*
 * Changes the text mode by updating the shared machine state and then invalidating the terminal's
 * picture; ClearDosScreen instead writes straight to the terminal.
 */
#include "host/video.h"

#include "host/machine.h"
#include "host/terminal/presenter.h"
#include "host/terminal/terminal.h"

namespace host {
namespace {

// Cursor home and screen erased, on the terminal's main screen.
constexpr char kClearDosScreen[] = "\x1b[H\x1b[2J";

}  // namespace

bool IsTextRows(int rows) { return rows == 25 || rows == 43 || rows == 50; }

bool SetTextMode(int rows, ModeCells cells) {
  if (!IsTextRows(rows)) return false;
  MachineSegment& m = Machine();
  m.rows = static_cast<uint8_t>(rows);
  if (cells == ModeCells::kClear) {
    // Blanks are light grey on black. The whole buffer is filled, whatever the row count.
    for (Cell& cell : m.text) cell = {' ', 0x07};
    m.cursorCol = 0;
    m.cursorRow = 0;
  }
  InvalidateTerminal();
  return true;
}

void ClearDosScreen() {
  if (Machine().onDosScreen && TerminalFd() >= 0) {
    TerminalWrite(kClearDosScreen, sizeof kClearDosScreen - 1);
  }
}

}  // namespace host
