// The document viewer: any file as rows of at most 80 characters on a full
// screen, scrolled by row and page (Up, Down, PgUp, PgDn, Home, End, and
// the mouse on the rows above and below the text), a text found and marked
// (Alt-S), the whole file printed on LPT1 (Alt-P); Esc or a right click
// leaves. The screen under it comes back as it was.
//
// Entry points of the other parts of the shell:
//   F1 (main menu, file manager)  ViewDocument(ManualPath(), "TAMBRIL.DOC")
//   a file (file manager)         ViewDocument("C:\\DIR\\FILE.TXT", "FILE.TXT")
// A file that cannot be opened shows "Missing TAMBRIL.DOC" for the manual
// and nothing for any other title.
#pragma once

#include <string>

#include "shell/utility/viewer/viewer_page.h"

namespace utility {

void ViewDocument(const std::string& dosPath, const std::string& title,
                  ViewMode mode = kViewDocument);

// The manual in the start directory: startDir + "\TAMBRIL.DOC".
std::string ManualPath();

// The calendar that a click on the date of row 1 opens over the viewer; the
// program sets it (none: the click does nothing).
void SetViewerCalendar(void (*calendar)());

}  // namespace utility
