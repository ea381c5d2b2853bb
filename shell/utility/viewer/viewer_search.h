// The viewer's Alt-S: the search field on the bottom row, then the first
// page from the current one on that holds the text (a new text starts at the
// top of the file; the same text again goes on from the page after the one
// found). The page is composed on the viewer's off-screen slot.
#pragma once

#include "shell/utility/viewer/viewer_page.h"

namespace utility {

void RunViewerSearch(ViewerState& v, int pageSlot);

}  // namespace utility
