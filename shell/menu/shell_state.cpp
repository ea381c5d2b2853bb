/*
 * Holds the `shell` state that the menu code shares, and turns group numbers into tags, 3 into
 * "[C]".
 */
#include "shell/menu/shell_state.h"

namespace menu {

ShellState shell;

void ClearHandoff(ShellState& s) {
  s.command = "0";
  s.runKind = "0";
  s.runDir = "0";
  s.runName = "0";
}

char GroupLetter(int groupNo) { return static_cast<char>('A' + groupNo - 1); }

std::string GroupTag(int groupNo) { return std::string("[") + GroupLetter(groupNo) + "]"; }

}  // namespace menu
