// Menu editing: the dialog of an editing command, carried out on the current
// group. The main loop calls it (through the shell's parts) and then reloads
// and redraws the group.
#pragma once

#include <cstdint>

namespace edit {

// 158 add, 146 edit (group name, group swap or the entry), 147 remove, 178
// move, 175 view, 172 a program directory made into an archived entry.
// `entryNo` is the selected entry (from 1). May change `commandCode`,
// `entryNo` and `groupNo`.
void EditCommand(uint8_t commandCode, int entryNo);

}  // namespace edit
