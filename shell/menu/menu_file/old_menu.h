// Menu files of the old numbered format ("[1]" to "[8]" or "[1]" to "[4]")
// rewritten with letter tags and the missing groups added.
#pragma once

#include <string>
#include <vector>

namespace menu {

std::vector<std::string> ConvertOldLines(const std::vector<std::string>& lines);

// Converts TAMBRIL.MNU and replaces it; `groupNo` := 1, `entryNo` := 1. The
// DOS error of a file operation that failed (the old file then stays), else 0.
int ConvertOldMenu();

}  // namespace menu
