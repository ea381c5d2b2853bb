// The parts of the shell that live outside the menu (menu editing, the file
// manager, the utility menu, the archive finder, the document viewer): the
// menu calls them through these hooks and knows nothing else of them, and a
// command whose hook is empty does nothing.
//
// The hooks are filled in one place only, shell/main/attach_parts.cpp, which
// TAMBRILM runs before the shell starts: a new part attaches itself there
// (and links its library into tambril_shell_parts), so that once a part is
// built no command of it silently does nothing. Tests fill the hooks they
// need themselves.
#pragma once

#include <cstdint>
#include <string>

namespace menu {

struct ShellParts {
  // The editing dialog for command 146, 147, 158, 172, 175 or 178.
  void (*editCommand)(uint8_t commandCode, int entryNo) = nullptr;
  // The dual-pane file manager; true when it ended with a command to hand
  // off (the handoff fields then describe it).
  bool (*fileManager)() = nullptr;
  // The utility menu: 67, 161, 172 or anything else for "stay".
  uint8_t (*utilityMenu)() = nullptr;
  // The finder of archives that no entry uses.
  void (*findUnusedArchives)() = nullptr;
  // The document viewer on a file, shown under `name`.
  void (*viewDocument)(const std::string& path, const std::string& name) = nullptr;
  // The file manager's F2 and F10: locate a file, and search and copy, on
  // the drive of the given letter.
  void (*locateFile)(char drive) = nullptr;
  void (*searchAndCopy)(char drive) = nullptr;
};

extern ShellParts shellParts;

}  // namespace menu
