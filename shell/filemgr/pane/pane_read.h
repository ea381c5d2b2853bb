// Reading the active pane from disk and showing it from its first entry.
#pragma once

#include "shell/filemgr/pane/dir_list.h"

namespace filemgr {

// Draws the pane frame, reads the current path into a fresh list (telling
// the user of disk errors and of a folder too big to list whole), sorts it
// and draws the first page; the current path is then the canonical one and
// is remembered in the shell state.
void ReadPane(PaneState& pane, DirList& list);
// Frees the list, then ReadPane.
void RereadPane(PaneState& pane, DirList& list);
// Sorts, then shows the list from its first entry.
void ShowFromTop(PaneState& pane, DirList& list);

// Empties the list.
void FreeDirList(DirList& list);

// The path without its trailing "\" (a drive root such as C:\ keeps it).
std::string DirForm(const std::string& path);

}  // namespace filemgr
