// TAMBRIL.INI: the 21 lines the shell keeps between its runs and hands to the
// launcher. The reader takes the default for every value it cannot use, so a
// damaged file never leaves the shell with a value outside its tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/menu/shell_state.h"

namespace menu {

constexpr int kSettingsLines = 21;

// Every field of the file at its default, for a shell started in `startDir`.
void SetSettingsDefaults(ShellState& s);

// Reads the file's lines into the fields it owns (`startDir` gives the
// defaults of the directory lines); a missing line, a line that
// is not a number where one belongs or a number outside its field's range
// keeps the default.
void ParseSettingsLines(const std::vector<std::string>& lines, ShellState& s);
// The same from the file's text.
void ParseSettings(std::string_view text, ShellState& s);

// The 21 lines as written, each ending in CR LF.
std::string FormatSettings(const ShellState& s);

// Reads TAMBRIL.INI from `startDir`, creating it with the defaults when it is
// missing.
void ReadSettings();
// Writes TAMBRIL.INI in `startDir` so that a reader always finds the old or
// the new file whole; a read-only TAMBRIL.INI is left as it is. The DOS error
// code, 0 when the file was written.
int WriteSettings();

}  // namespace menu
