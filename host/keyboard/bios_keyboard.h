// The BIOS keyboard and timer services and the mouse driver, over the
// terminal (or the input script of a headless session).
#pragma once

#include <cstdint>

#include "host/keyboard/key_decoder.h"

namespace host {

// A key is waiting in the type-ahead buffer.
bool KeyWaiting();
// Takes the next key; waits for one when none is waiting.
KeyStroke ReadKeyStroke();
// Empties the type-ahead buffer as a wait ends: the keys that came in one
// burst with the key just read stay, and so do pasted keys while a line
// editor takes them. The terminal's input queue is read, never flushed.
void FlushTypeAhead();
// Empties the type-ahead buffer of every key, the terminal's queue read
// first: after a program that only saw a key waiting (the screen saver).
void EmptyTypeAhead();
// Sleeps until the BIOS tick count changes or input arrives.
void WaitTickOrInput();
// Sleeps until input arrives or `ms` pass (no tick counting).
void WaitInput(int ms);

// A bracketed paste arrives as typed keys while on (a line editor waits);
// while off, a paste is one input that is ignored. Turning it off drops the
// pasted keys not yet read.
void SetPasteAsKeys(bool on);

// The key that quits the program's screen (F3 unless set), the only key that
// acts while the terminal is too small to show the screen; its name is shown
// in the notice. An ordinary key is named by its character, an extended key
// by character 0 and its scan code.
void SetQuitKey(KeyStroke key, const char* name);
const char* QuitKeyName();

// Mouse driver services.
bool MouseReset();  // presence; the pointer goes to the middle of the screen
void MouseSetVisible(bool visible);
// Buttons and position in cells counted from 0.
void MouseRead(uint8_t& buttons, int& col, int& row);
void MouseSetPosition(int col, int row);
// Presses of a button (0 left, 1 right) since the last call.
int MouseTakePresses(int button);
void MouseSetRange(bool cols, int min, int max);

}  // namespace host
