/*
 * Names the work directory and clears it by a tree walk that passes each file to the interpreter's
 * del. The walk comes first because DOS removes only an empty directory.
 */
#include "shell/menu/archive/work_dir.h"

#include "host/dos/attributes.h"
#include "host/dos/dirs.h"
#include "shell/menu/run/interpreter.h"
#include "shell/menu/shell_state.h"
#include "tui/walk.h"

namespace menu {

std::string WorkDir() { return JoinDir(shell.startDir, "$$$$"); }

void CleanWorkDir() {
  std::string dir = WorkDir();
  if (!dos::DirExists(dir)) return;
  tui::WalkTree(
      dir + "\\*.*", dos::kAttrArchive,
      [](const dos::SearchRec& entry, const std::string& folder) {
        if (entry.attr & dos::kAttrDirectory) return;
        RunInterpreter("del " + folder + entry.name + ">NUL");
      },
      false);
  dos::RemoveDir(dir);
}

}  // namespace menu
