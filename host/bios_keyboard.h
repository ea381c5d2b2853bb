// The BIOS keyboard and timer services and the mouse driver, over the
// terminal (or the input script of a headless session).
#pragma once

#include <cstdint>

#include "host/key_decoder.h"

namespace host {

// A key is waiting in the type-ahead buffer.
bool KeyWaiting();
// Takes the next key; waits for one when none is waiting.
KeyStroke ReadKeyStroke();
// Empties the type-ahead buffer, the decoder and the terminal's input queue.
void FlushTypeAhead();
// Sleeps until the BIOS tick count changes or input arrives.
void WaitTickOrInput();
// Sleeps until input arrives or `ms` pass (no tick counting).
void WaitInput(int ms);

// Mouse driver services.
bool MouseReset();  // presence
void MouseSetVisible(bool visible);
// Buttons and position in cells counted from 0.
void MouseRead(uint8_t& buttons, int& col, int& row);
void MouseSetPosition(int col, int row);
// Presses of a button (0 left, 1 right) since the last call.
int MouseTakePresses(int button);
void MouseSetRange(bool cols, int min, int max);

}  // namespace host
