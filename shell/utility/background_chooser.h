// The background colour chooser of the utility menu: Up and Down step
// through the 128 colour pairs of the desktop pattern (background fastest),
// Left and Right through its three shade characters; Enter keeps the new
// pattern, Esc puts the old one back. Drawn straight onto the screen: the
// main menu redraws afterwards.
#pragma once

#include <cstdint>

namespace utility {

struct DeskPattern {
  uint8_t fore, back, ch;
};

DeskPattern NextColours(DeskPattern p);      // Down
DeskPattern PreviousColours(DeskPattern p);  // Up
DeskPattern NextShade(DeskPattern p);        // Left: 176, 177, 178, 176
DeskPattern PreviousShade(DeskPattern p);    // Right: 178, 177, 176, 178

// Changes the Text UI library's desktop pattern (`windows.deskFore`, ...).
void ChooseBackground();

}  // namespace utility
