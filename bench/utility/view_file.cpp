// Shows one file in the document viewer on the terminal, until Esc: the
// viewer's side of its benchmark against less.
//
//   view_file DOS-PATH
#include <cstdio>

#include "shell/utility/viewer/viewer.h"
#include "tui/tui.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: view_file DOS-PATH\n");
    return 2;
  }
  tui::StartTui();
  utility::ViewDocument(argv[1], "BENCH.TXT");
  tui::Flush();
  return 0;
}
