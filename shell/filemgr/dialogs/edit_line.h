// The file manager's one-line editor: a field of `width` characters, with
// the command history on Up and Down when asked for.
#pragma once

#include <cstdint>
#include <string>

#include "shell/filemgr/dialogs/command_history.h"

namespace filemgr {

struct EditResult {
  std::string text;
  uint8_t key = 0;  // Enter (13) or Esc (27)
};

// Edits `initial` at (column, row). The first printable key replaces the
// text; the case typed is kept (host programs and names are case-sensitive).
// The right mouse button is Esc; Enter on an empty text is ignored.
EditResult EditLine(const std::string& initial, int column, int row, int width, uint8_t fg,
                    uint8_t bg, CommandHistory* history);

}  // namespace filemgr
