// Replacing TAMBRIL.MNU by the temporary file "$$$$.$$$" that holds its new
// text, and bringing that file back when a replacement was cut short.
#pragma once

#include <string_view>

namespace menu {

// True when `text` is a whole menu file: it starts with a group header, the
// headers follow in letter order, every group holds whole 4-line entries and
// the last line is ended.
bool IsWholeMenuFile(std::string_view text);

// Makes "$$$$.$$$" durable, then has the command interpreter delete
// TAMBRIL.MNU and rename "$$$$.$$$" to it.
void ReplaceMenuFile();

// When TAMBRIL.MNU is missing and a whole "$$$$.$$$" is there (a replacement
// stopped between its delete and its rename), renames it back. True when it
// did.
bool RestoreMenuFile();

}  // namespace menu
