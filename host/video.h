// The video services of the text modes, the one way every program of the
// system changes the mode: the window library, MODE in the command
// interpreter and a program handing the screen back to DOS.
#pragma once

namespace host {

// What a mode set does to the text buffer: blanks it and puts the cursor
// home, or, as the BIOS does for a mode number with bit 7 set, keeps it.
enum class ModeCells { kClear, kKeep };

// True for the row counts of the text modes: 25, and 43 and 50 with the
// 8x8 font.
bool IsTextRows(int rows);

// Sets the text mode of the adapter (colour or monochrome, as it is) to
// `rows` rows; false, changing nothing, for another count.
bool SetTextMode(int rows, ModeCells cells);

// The DOS screen's share of a mode set that blanks the screen: the
// terminal's main screen is erased and its cursor put home, when a terminal
// shows it. (The main screen keeps what the last command left until a
// program ends this way: the Output command shows it.)
void ClearDosScreen();

}  // namespace host
