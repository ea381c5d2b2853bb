// The state of one run of the file manager: the active pane and its list,
// and the flags of its main loop.
#pragma once

#include <cstdint>
#include <string>

#include "launcher/default_associations.h"
#include "shell/filemgr/file_manager.h"
#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

struct FileManagerState {
  PaneState pane;
  DirList list;
  bool leave = false;   // the main loop ends
  bool redraw = false;  // the whole screen is drawn again
  bool repeat = false;  // a held scroll arrow repeats
  std::string editorPath = launcher::kDefaultEditor;
  std::string chosen;  // the current path + the file picked with Enter
  uint16_t result = kHandOff;
};

}  // namespace filemgr
