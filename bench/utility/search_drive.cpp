// Runs the file search of F2 on one pattern without its dialog, the list
// written and shown in the viewer: the search's side of its benchmark
// against find. Input comes from the session's script (Esc leaves the list).
//
//   search_drive PATTERN        e.g. C:\*.BAT
#include <cstdio>

#include "base/colours.h"
#include "host/dos/dirs.h"
#include "shell/menu/shell_state.h"
#include "shell/utility/search/search.h"
#include "shell/utility/search/search_state.h"
#include "tui/tui.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: search_drive PATTERN\n");
    return 2;
  }
  tui::StartTui();
  menu::shell.startDir = dos::CurrentPath();
  utility::search.searchPattern = argv[1];
  utility::search.typedName = argv[1];
  tui::OpenWindow(9, 9, 70, 17, base::kWhite, base::kLightGrey,
                  7);  // the dialog that RunSearch closes
  utility::RunSearch();
  std::printf("%lld files, %lld bytes\n", static_cast<long long>(utility::search.foundCount),
              static_cast<long long>(utility::search.foundBytes));
  return 0;
}
