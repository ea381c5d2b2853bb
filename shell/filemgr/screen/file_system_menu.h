// Alt-F: the " FILE SYSTEM " pop-up menu of the file commands and sorts.
#pragma once

#include <cstdint>

namespace filemgr {

// The key of the line picked, 0 for a separator or Esc.
uint8_t FileSystemMenu();

}  // namespace filemgr
