// What the fuzz target and the robustness test ask of the TAMBRIL.INF
// reader on any input.
#pragma once

#include <string_view>

namespace filemgr {

// Reads the text; aborts when an association breaks the reading rule (an
// extension of other than 3 characters, lower case or blanks left in, an
// empty program).
void CheckAssociations(std::string_view text);

}  // namespace filemgr
