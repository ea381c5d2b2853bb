// One input of a TAMBRILU screen: a key or a mouse click.
#pragma once

#include <cstdint>

namespace calc {

struct ScreenInput {
  uint8_t rawKey;  // the key code as read (0 for a click)
  uint8_t key;     // the same, letters upper-cased
  int button;      // 0 for a key, 1 left, 2 right
  int col, row;    // the clicked cell, counted from 1
};

// WaitKey with the repeat flag cleared.
ScreenInput ReadScreenInput();

}  // namespace calc
