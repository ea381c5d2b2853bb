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
  // The row as shown holds upperText (upper case), as the viewer marks it.
  bool RowHolds(std::string_view upperText);

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  static constexpr size_t kNoMore = static_cast<size_t>(-2);
  bool Refill();
  // Where upperText next stands in the bytes in memory from `at` on, letters
  // compared without case; kNoMore when nowhere.
  size_t FoldedMatch(size_t at, std::string_view upperText);

  int handle_ = -1;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0, end_ = 0;  // the bytes of the buffer not yet cut into rows
  bool eof_ = false;
  int64_t pos_ = 0;  // file position of buffer_[begin_]
  int64_t rowPos_ = 0;
  RowSplit row_;
  const uint8_t* rowData_ = nullptr;
  std::string shown_;
  std::vector<uint8_t> upper_;  // the buffer upper-cased, while folded_
  bool folded_ = false;
  size_t match_ = 0;        // where the last look for the text started
  size_t matchAt_ = kNone;  // and what it found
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
