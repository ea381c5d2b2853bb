// A left click in the file manager turned into the key it stands for.
#pragma once

#include <cstdint>

#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// A click on the other pane, the command bar or the scroll line gives its
// key; a click on an entry makes it current (Enter when it was current
// already); anything else gives 0.
uint8_t MouseKey(FileManagerState& fm);

}  // namespace filemgr
