// The file manager's removal of a directory tree (F8 on a directory, after
// its questions), run from the command line for the delete benchmark:
//
//   delete_tree C:\TREE    removes the tree TREE with everything in it
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/dos/path.h"
#include "tools/command/files/tree_removal.h"
#include "tui/tui.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: delete_tree FOLDER (a DOS path)\n");
    return 2;
  }
  setenv("TAMBRIL_DISPLAY", "none", 1);
  tui::StartTui();
  std::string host;
  if (dos::ResolvePath(argv[1], host, true) != 0) return 2;
  size_t shown = 0;
  std::vector<command::RemovalProblem> left;
  bool whole = command::RemoveHostTree(host, left, [&](const std::string&) { ++shown; });
  return whole && shown > 0 ? 0 : 1;
}
