// The controlling terminal: raw mode, the alternate screen (the text screen)
// and the main screen (the DOS screen), and giving the terminal back on every
// way out of a program.
#pragma once

#include <cstddef>

namespace host {

// No terminal is shown: no tty, or TAMBRIL_DISPLAY=none.
bool Headless();
// A terminal with fewer than 8 colours, or NO_COLOR set.
bool TerminalWantsMono();
// The terminal's file descriptor, -1 when headless.
int TerminalFd();

// Raw mode with signals off, alternate screen, mouse reporting. Idempotent.
void EnterTextScreen();
// Normal mode, main screen, cursor shown, mouse reporting off. Idempotent.
void EnterDosScreen();
// Shows the main screen (what the last command left) while input stays raw,
// so that a key or click can take the text screen back. Idempotent.
void ShowDosScreenRaw();
// Installs the exit and fatal-signal guards; called by the first use of the
// terminal.
void GuardTerminal();
// Reads the terminal size into the machine segment; true when it changed.
bool UpdateTerminalSize();
// Writes bytes to the terminal, all of them or none on error.
void TerminalWrite(const char* data, size_t size);

}  // namespace host
