// Names from archives shown on the terminal: control characters (which could
// move the cursor or change the terminal's state) are shown as "?".
#pragma once

#include <string>
#include <string_view>

namespace archive {

std::string Printable(std::string_view text);

}  // namespace archive
