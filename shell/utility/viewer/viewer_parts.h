// Hands the viewer (F1 in the main menu) and the unused-archive finder
// (command 161) to the main loop through its table of the shell's parts.
#pragma once

#include "shell/menu/shell_parts.h"

namespace utility {

void AttachViewerParts(menu::ShellParts& parts);

}  // namespace utility
