// Alt-D: a one-line prompt for a DOS command. A drive change or CD moves the
// pane; any other command ends the file manager so that the launcher runs
// it in the pane's directory, after which the shell comes back here.
#pragma once

#include "shell/filemgr/dialogs/edit_line.h"
#include "shell/filemgr/file_manager_state.h"

namespace filemgr {

// The prompt over the bottom of the pane; the command and its history.
EditResult AskDosCommand(const PaneState& pane);
void DosCommand(FileManagerState& fm);

// The directory a CD text leads to from `currentPath` (with trailing "\"),
// "" when nothing is to change (".." at a drive root). The text has lost its
// "CD" and blanks: "..", "\UTIL", "SUB", "..\..", "C:\UTIL".
std::string CdTarget(const std::string& currentPath, const std::string& text);

// Covers the totals row in dual-pane mode (a window to close afterwards);
// true when it did.
bool CoverTotalsRow(const PaneState& pane);

}  // namespace filemgr
