// The file manager's main loop: a key or click at a time until the leave
// flag is set.
#pragma once

#include <cstdint>

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

void RunMainLoop(FileManagerState& fm);

// Carries out one key of the main loop's key table.
void HandleKey(FileManagerState& fm, uint8_t key);

}  // namespace filemgr
