// The file manager that the Directory command opens: one or two panes of a
// DOS directory, a command bar, and the keys and clicks that act on them,
// until the user leaves with Esc or picks something the shell must run.
#pragma once

#include <cstdint>
#include <string>

namespace filemgr {

// The file manager's results.
enum FileManagerResult : uint16_t { kHandOff = 0, kLeftWithEsc = 1, kNoMemory = 2 };

// Runs the file manager; the handoff fields of the shell state are filled
// when it ends with a command. `chosen` receives the current path and the
// file picked with Enter, empty after Esc. Returns 0 (hand off), 1 (Esc) or
// 2 (not even the first reading found memory).
uint16_t FileManager(std::string& chosen);

// The shell's hook: true when the file manager ended with a command to run.
bool RunFileManager();

}  // namespace filemgr
