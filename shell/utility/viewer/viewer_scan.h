// Going through the rows of a whole file fast, for the viewer's search, for
// counting the pages to print and for printing: the file is read in large
// pieces and cut into rows exactly as the viewer shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/utility/viewer/viewer_rows.h"

namespace utility {

class RowScanner {
 public:
  RowScanner();
  ~RowScanner();
  RowScanner(const RowScanner&) = delete;
  RowScanner& operator=(const RowScanner&) = delete;

  // Opens the file and stands at `from`. False when it cannot be opened.
  bool Open(const std::string& dosPath, int64_t from = 0);
  // The next row: its file position and its bytes; false at the end.
  bool Next();
  int64_t RowPos() const { return rowPos_; }
  // The position after the row just read (the next row's start).
  int64_t NextPos() const { return pos_; }
  const RowSplit& Row() const { return row_; }
  const uint8_t* RowData() const { return rowData_; }
  // The row as shown (see ShownRow), reusing a buffer of the scanner.
  std::string_view Shown();

 private:
  bool Refill();

  int handle_ = -1;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0, end_ = 0;  // the bytes of the buffer not yet cut into rows
  bool eof_ = false;
  int64_t pos_ = 0;  // file position of buffer_[begin_]
  int64_t rowPos_ = 0;
  RowSplit row_;
  const uint8_t* rowData_ = nullptr;
  std::string shown_;
};

struct TextSearch {
  bool found = false;
  int64_t page = 0;       // the first page holding the text, or the last page searched
  int64_t nextPage = 0;   // where the page after it starts (the end when there is none)
  bool searched = false;  // there was anything to search from the start position
};

// Pages of `rowsPerPage` rows from `from` on: the first that holds upperText
// on one of its rows (as ShowPage finds it).
TextSearch FindTextPage(const std::string& dosPath, int64_t from, std::string_view upperText,
                        int rowsPerPage);

// The rows of the file, as the viewer cuts it.
int64_t CountRows(const std::string& dosPath);

}  // namespace utility
