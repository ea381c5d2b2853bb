// The file-operation keys of the file manager: the handler may change the
// key into another one that the main loop then handles.
#pragma once

#include <cstdint>

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// True for the keys FileKey handles.
bool IsFileKey(uint8_t key);
// Carries out a file key; returns the key the main loop goes on with.
uint8_t FileKey(FileManagerState& fm, uint8_t key);

}  // namespace filemgr
