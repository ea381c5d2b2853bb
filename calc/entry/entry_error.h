// The blinking message of a rejected entry in a value field.
#pragma once

#include <string>

namespace calc {

// " ILLEGAL NUMBER " or "  OUT OF RANGE  " until a key or a click, then the
// rejected entry back in red, the cursor at its start.
void ShowEntryError(bool illegal, int col, int row, const std::string& entry);

}  // namespace calc
