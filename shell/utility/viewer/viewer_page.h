// The viewer's state for one call of ViewDocument, and the steps that draw
// its screen and move its page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/utility/viewer/viewer_reader.h"

namespace utility {

// What the viewer shows: a document, or the result list of a file search
// with the found count and size on its bottom row.
enum ViewMode { kViewDocument = 0, kViewList = 1 };

struct ViewerState {
  TextReader reader;
  ViewMode mode = kViewDocument;
  int64_t pageTop = 0;     // file position of the page's first row
  bool atEnd = false;      // the last drawing or step reached the end of the file
  bool found = false;      // the page just drawn holds the search text
  std::string searchText;  // upper case; empty: nothing is marked
  bool searchPending = false;
  // Where the next search for the same text goes on: the page after the one
  // it showed, as long as the view has not moved since.
  std::optional<int64_t> resumeAt;
  bool running = true;
};

// Rows of text on a page: 21 for a document, 20 for a list (row 3 holds the
// list's title).
int PageRows(ViewMode mode);
int FirstRow(ViewMode mode);

// The frame of the viewer on the current screen: title row with the clock,
// lines, and the bottom row with "Print" and "Search" and the title or the
// totals of the list.
void DrawViewerScreen(const std::string& title, ViewMode mode);
// The page from pageTop, the search text marked on every row that holds it.
void ShowPage(ViewerState& v);
void NextLine(ViewerState& v);
void PrevLine(ViewerState& v);
// The last page of the file.
void LastPage(ViewerState& v);

}  // namespace utility
