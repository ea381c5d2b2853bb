// The one-line input fields of the search dialogs, the unused-archive finder
// and the viewer's search. Both leave the key that ended them in
// search.lastKey (27 for Esc or a right click). Typed letters come upper case.
#pragma once

#include <cstdint>
#include <string>

namespace utility {

enum TextFieldKind : uint8_t {
  kFieldClickAccepts = 1,  // any left click is Enter (the viewer's search)
  kFieldDialog = 2,        // a click on " Enter = Accept " of row 17 is Enter
};

enum CharFieldKind : uint8_t {
  kCharArchiveType = 1,  // Z or A; a click on ZIP or ARJ of row 13 picks it
  kCharDrive = 2,        // a drive letter A to Z
};

// A text of at most width - 1 characters typed at (col, row). Typing first
// replaces the offered text; a blank or an editing key (Home, End, Left,
// Right, Backspace, Del) keeps it. Enter ends the field when the text is not
// empty; Esc always ends it. Afterwards columns 19 to 40 of row 25 are
// cleared to light grey (the place of the viewer's search field).
std::string TextField(const std::string& initial, int col, int row, int width, uint8_t fg,
                      uint8_t bg, TextFieldKind kind);

// One letter at (col, row), ended by Enter or Esc; the caller looks at
// search.lastKey to tell them apart.
std::string CharField(const std::string& initial, int col, int row, uint8_t fg, uint8_t bg,
                      CharFieldKind kind);

}  // namespace utility
