// The utility menu (Alt-U): ten tools in a pop-up menu. It stays open over
// the time, date and calendar windows and the calculator programs, and ends
// with a command code for the main menu.
#pragma once

#include <cstdint>

namespace utility {

// 0 nothing more to do (Esc), 67 the desktop pattern may have changed
// (redraw and save the settings), 161 find the archives no entry uses, 172
// make a program directory an archived entry.
uint8_t UtilityMenu();

}  // namespace utility
