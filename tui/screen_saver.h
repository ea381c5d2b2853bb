// Starts the screen saver program TAMBRILS of the start directory.
#pragma once

namespace tui {

// Runs start directory + "\tambrils.exe" with "-A-" and waits for it; a
// missing program is passed over silently.
void StartScreenSaverProgram();

}  // namespace tui
