/*
 * Walks a file from front to back in large reads and hands out one row at a time. Next has Refill
 * top up the buffer, cuts a row with SplitRow and moves the position on; Shown and RowHolds work
 * on that row, whose bytes the following Next may overwrite. FindTextPage groups the rows into
 * pages for the search.
 */
#include "shell/utility/viewer/viewer_scan.h"

#include <cstring>

#include "host/dos/files.h"

namespace utility {
namespace {

constexpr size_t kPiece = 1 << 20;

}  // namespace

RowScanner::RowScanner() : buffer_(kPiece + kRowSpan), upper_(kPiece + kRowSpan) {}

RowScanner::~RowScanner() {
  if (handle_ >= 0) dos::Close(handle_);
}

bool RowScanner::Open(const std::string& dosPath, int64_t from) {
  if (dos::Open(dosPath, dos::kOpenRead, handle_) != 0) {
    handle_ = -1;
    return false;
  }
  int64_t at = 0;
  if (dos::Seek(handle_, from, dos::kSeekStart, at) != 0) return false;
  pos_ = from;
  begin_ = end_ = 0;
  eof_ = false;
  return true;
}

// Keeps at least one row's bytes ahead unless the file ends sooner.
bool RowScanner::Refill() {
  // With fewer than 82 bytes a row or its CR LF could be cut in two, so the rest moves to the
  // front and more is read behind it.
  if (eof_ || end_ - begin_ >= kRowSpan) return end_ > begin_;
  folded_ = false;
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  while (end_ < kRowSpan && !eof_) {
    size_t done = 0;
    int error = dos::Read(handle_, buffer_.data() + end_, buffer_.size() - end_, done);
    if (error != 0 || done == 0) eof_ = true;
    end_ += done;
  }
  return end_ > begin_;
}

size_t RowScanner::FoldedMatch(size_t at, std::string_view upperText) {
  if (!folded_) {
    // The bytes in memory with their letters upper-cased, searched whole:
    // far faster than a look at each row.
    folded_ = true;
    const uint8_t* __restrict in = buffer_.data();
    uint8_t* __restrict out = upper_.data();
    const size_t n = end_;  // a local bound: the bytes written could alias a member
    for (size_t i = 0; i < n; ++i) {
      uint8_t b = in[i];
      // The comparison gives 1 just for a to z: 'q' is 113 and becomes 113 - 32 = 81, 'Q'.
      out[i] = static_cast<uint8_t>(b - ((static_cast<uint8_t>(b - 'a') < 26) << 5));
    }
    match_ = 0;
    matchAt_ = kNone;
  }
  // A saved hit serves the rows up to it, and kNoMore, larger than any offset, the rest of the
  // buffer. This needs the same text and rising offsets until Refill clears folded_.
  if (matchAt_ != kNone && matchAt_ >= at) return matchAt_;
  if (matchAt_ == kNoMore && match_ <= at) return kNoMore;
  const void* hit = memmem(upper_.data() + at, end_ - at, upperText.data(), upperText.size());
  matchAt_ = hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - upper_.data()) : kNoMore;
  match_ = at;
  return matchAt_;
}

bool RowScanner::RowHolds(std::string_view upperText) {
  if (upperText.empty()) return false;
  size_t start = static_cast<size_t>(rowData_ - buffer_.data());
  size_t hit = FoldedMatch(start, upperText);
  // The hit may lie in a later row or run over the row's end: in a row of 80 bytes at offset 100,
  // a text of 5 fits up to offset 175.
  if (hit != kNoMore && hit + upperText.size() <= start + row_.length) return true;
  // Bytes not shown may stand between the letters of the text.
  return row_.dropped && FindWithoutCase(Shown(), upperText) != std::string_view::npos;
}

bool RowScanner::Next() {
  if (!Refill()) return false;
  rowData_ = buffer_.data() + begin_;
  row_ = SplitRow(rowData_, end_ - begin_);
  rowPos_ = pos_;
  begin_ += row_.next;
  pos_ += static_cast<int64_t>(row_.next);
  return true;
}

std::string_view RowScanner::Shown() {
  if (!row_.dropped) return {reinterpret_cast<const char*>(rowData_), row_.length};
  shown_ = ShownRow(rowData_, row_);
  return shown_;
}

TextSearch FindTextPage(const std::string& dosPath, int64_t from, std::string_view upperText,
                        int rowsPerPage) {
  TextSearch result;
  result.page = result.nextPage = from;
  RowScanner rows;
  if (!rows.Open(dosPath, from)) return result;
  int rowOfPage = 0;
  int64_t pageStart = from;
  while (rows.Next()) {
    result.searched = true;
    // A page begins only when a further row exists, so 42 rows at 21 to a page end on the second
    // page, not on an empty third.
    if (rowOfPage == rowsPerPage) {
      rowOfPage = 0;
      pageStart = rows.RowPos();
    }
    ++rowOfPage;
    result.page = pageStart;
    result.nextPage = rows.NextPos();
    if (!result.found) result.found = rows.RowHolds(upperText);
    // The rest of the page is read after a hit too, so that nextPage is the start of the following
    // page.
    if (result.found && rowOfPage == rowsPerPage) return result;
  }
  return result;
}

int64_t CountRows(const std::string& dosPath) {
  RowScanner rows;
  int64_t count = 0;
  if (!rows.Open(dosPath)) return 0;
  while (rows.Next()) ++count;
  return count;
}

}  // namespace utility
