// The " FILE ATTRIBUTES " dialog of F4: four check boxes (System, Hidden,
// ReadOnly, Archive) toggled with Space or a click, Enter to accept.
#pragma once

#include <cstdint>
#include <string>

namespace filemgr {

// `letters` is "SHRA" with a blank for each attribute not set (as
// AttrLetters gives it) and comes back as chosen; `title` stands above the
// boxes (the file name, or "All Marked Files"). False on Esc or the right
// button.
bool EditAttributes(std::string& letters, const std::string& title);

// The attribute the letters stand for: S 04h, H 02h, R 01h, A 20h.
uint8_t AttributeOfLetters(const std::string& letters);

}  // namespace filemgr
