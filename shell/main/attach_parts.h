// The one place where TAMBRILM's parts are attached to the shell's hooks
// (shell/menu/shell_parts.h).
#pragma once

#include "shell/menu/shell_parts.h"

namespace shellmain {

// Fills every hook whose part this program is built with.
void AttachShellParts(menu::ShellParts& parts);

}  // namespace shellmain
