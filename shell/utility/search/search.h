// File search and search-and-copy: F2 and F10 of the file manager.
//
//   LocateFile(drive)     " LOCATE A FILE ": a drive letter and a name with
//                         wildcards (and a path), then every matching file of
//                         the drive below that path listed in the viewer with
//                         its folder, size, date and time.
//   SearchAndCopy(drive)  " SEARCH & COPY ": the same search, each match
//                         copied into the current DOS directory (the caller
//                         changes to its pane's folder first and rereads the
//                         pane afterwards). Files of that name already there
//                         are left alone; copies that fail are counted and
//                         reported.
// drive is the letter of the drive the caller stands on, offered in the
// dialog. Esc in a field closes the dialog; Esc during the walk stops it and
// shows what was found so far. Both clear row 25: the caller redraws it.
#pragma once

namespace utility {

void LocateFile(char drive);
void SearchAndCopy(char drive);

// Walks search.searchPattern, lists the matches in TAMBRIL.TMP of the start
// directory, shows them in the viewer and deletes the list again. The
// dialog window that is open is closed once the walk ends.
void RunSearch();
void RunSearchCopy();

}  // namespace utility
