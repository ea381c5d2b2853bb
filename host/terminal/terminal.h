// The controlling terminal: raw mode, the alternate screen (the text screen)
// and the main screen (the DOS screen), and giving the terminal back on every
// way out of a program.
#pragma once

#include <cstddef>

namespace host {

// No terminal is shown: no tty, or TAMBRIL_DISPLAY=none.
bool Headless();
// The terminal's file descriptor, -1 when headless.
int TerminalFd();

// Raw mode with signals off, alternate screen, mouse reporting, bracketed
// paste, the PC's palette. Idempotent; nothing while the program is not in
// the terminal's foreground.
void EnterTextScreen();
// Normal mode, main screen, cursor shown, mouse reporting off, the user's
// palette. Idempotent.
void EnterDosScreen();
// Shows the main screen (what the last command left) while input stays raw,
// so that a key or click can take the text screen back. Idempotent.
void ShowDosScreenRaw();
// Gives the terminal back from whatever state it is in; safe in a signal
// handler (write and tcsetattr only).
void GiveBackTerminal();
// Reads the terminal size into the machine segment; true when it changed. A
// terminal that reports 0 x 0 has the size LINES and COLUMNS name, else its
// terminfo entry's, else 80 x 25.
bool UpdateTerminalSize();
// Called each time raw mode begins: what was typed before it, still queued,
// was typed before the screen was shown (the keyboard takes it as such).
void SetRawModeListener(void (*listener)());
// Writes bytes to the terminal, all of them or none on error.
void TerminalWrite(const char* data, size_t size);

}  // namespace host
