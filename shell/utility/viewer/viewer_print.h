// Printing the viewed file on LPT1: a reminder with the page count, then
// every row as the viewer shows it, the printer's bell and a form feed, as
// one print job. A printer that is off line, or a job that fails on the
// way or at its end, shows "**** Printer Fault *****" and nothing more is
// printed.
#pragma once

#include <string>

#include "shell/utility/viewer/viewer_page.h"

namespace utility {

// 0 ready, 2 off line (the printer setting is off, or its file or command
// cannot be used).
int PrinterStatus();

// The pages the reminder announces for a file of `rows` rows (55 to a page).
int AnnouncedPages(long long rows);

void PrintDocument(ViewerState& v);

}  // namespace utility
