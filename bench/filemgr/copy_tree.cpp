// The file manager's copy of a directory tree (F5 on a directory), run from
// the command line for the copy benchmark:
//
//   copy_tree C:\TREE C:\OUT    copies the tree TREE as OUT (durably)
#include "shell/filemgr/copy/copy_tree.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tui/tui.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: copy_tree SOURCE TARGET (DOS paths)\n");
    return 2;
  }
  setenv("TAMBRIL_DISPLAY", "none", 1);
  tui::StartTui();
  std::string source = argv[1];
  size_t cut = source.rfind('\\');
  if (cut == std::string::npos) return 2;
  filemgr::CopyRun run;
  run.treeMode = true;
  run.currentPath = source.substr(0, cut + 1);
  run.target = argv[2];
  return filemgr::CopyTree(run, source.substr(cut + 1)) ? 0 : 1;
}
