// Hands the viewer (F1 in the main menu) and the unused-archive finder
// (command 161) to the main loop through its table of the shell's parts.
// The program's main calls it once at start.
#pragma once

namespace utility {

void AttachViewerParts();

}  // namespace utility
