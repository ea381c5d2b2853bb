// The text screens that screenshow (a test program) dumps: two bytes a cell,
// the character and its attribute, row by row.
#pragma once

#include <string>
#include <vector>

#include "host/machine.h"

namespace harness {

// The cells of the dump at `path` (empty when it cannot be read).
std::vector<host::Cell> ReadScreenDump(const std::string& path);

}  // namespace harness
