#include "shell/utility/viewer/viewer_reader.h"

#include "host/dos/files.h"
#include "shell/utility/viewer/viewer_rows.h"

namespace utility {
namespace {

constexpr int64_t kBlock = 4096;
// A block is read with the bytes of one more row, so that every row that
// starts in it lies in memory whole.
constexpr size_t kLoad = kBlock + kRowSpan;
// How far back a step looks for the start of a long line.
constexpr int64_t kLineScan = 64 * 1024;

bool LineEndByte(int b) { return b == 10 || b == 13; }

}  // namespace

TextReader::TextReader() : buffer_(kLoad) {}

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& dosPath) {
  Close();
  path_ = dosPath;
  openFailed = dos::Open(dosPath, dos::kOpenRead, handle_) != 0;
  if (openFailed) handle_ = -1;
  bufStart_ = -1;
  pos_ = 0;
  return !openFailed;
}

void TextReader::Close() {
  if (handle_ >= 0) dos::Close(handle_);
  handle_ = -1;
  bufStart_ = -1;
}

void TextReader::Load(int64_t position) {
  if (bufStart_ >= 0 && position >= bufStart_ && position < bufStart_ + kBlock) return;
  bufStart_ = position - position % kBlock;
  bufLen_ = 0;
  int64_t at = 0;
  if (handle_ < 0 || dos::Seek(handle_, bufStart_, dos::kSeekStart, at) != 0) return;
  // A short read (a read error, a file cut meanwhile) simply shortens the block.
  while (bufLen_ < kLoad) {
    size_t done = 0;
    if (dos::Read(handle_, buffer_.data() + bufLen_, kLoad - bufLen_, done) != 0 || done == 0)
      break;
    bufLen_ += done;
  }
}

size_t TextReader::Available(int64_t position) {
  if (position < 0) return 0;
  Load(position);
  int64_t offset = position - bufStart_;
  return offset < static_cast<int64_t>(bufLen_) ? bufLen_ - static_cast<size_t>(offset) : 0;
}

int TextReader::ByteAt(int64_t position) {
  if (Available(position) == 0) return -1;
  return buffer_[static_cast<size_t>(position - bufStart_)];
}

std::string TextReader::ReadLine() {
  size_t available = Available(pos_);
  if (available == 0) return {};
  const uint8_t* data = buffer_.data() + (pos_ - bufStart_);
  RowSplit row = SplitRow(data, available);
  pos_ += static_cast<int64_t>(row.next);
  return ShownRow(data, row);
}

bool TextReader::AtEnd() { return Available(pos_) == 0; }

int64_t TextReader::Size() {
  int64_t end = 0;
  if (handle_ < 0 || dos::Seek(handle_, 0, dos::kSeekEnd, end) != 0) return 0;
  return end;
}

int64_t TextReader::LineStart(int64_t lineEnd, bool& found) {
  int64_t limit = lineEnd > kLineScan ? lineEnd - kLineScan : 0;
  for (int64_t p = lineEnd - 1; p >= limit; --p) {
    if (LineEndByte(ByteAt(p))) {
      found = true;
      return p + 1;
    }
  }
  // A line longer than the scan: its rows are taken as standing on whole
  // multiples of 80 bytes from the start of the file, as they do in a file
  // without line ends.
  found = limit == 0;
  return limit - limit % static_cast<int64_t>(kRowBytes);
}

int64_t TextReader::RowBefore(int64_t position) {
  if (position <= 0) return 0;
  int before = ByteAt(position - 1);
  bool found = false;
  if (!LineEndByte(before)) {
    // Inside a long line: the rows before stand 80 bytes apart.
    int64_t start = LineStart(position, found);
    if (!found) return position - static_cast<int64_t>(kRowBytes);
    return start + (position - start - 1) / static_cast<int64_t>(kRowBytes) * kRowBytes;
  }
  int64_t lineEnd = position - 1;
  if (before == 10 && ByteAt(position - 2) == 13) lineEnd = position - 2;
  int64_t start = LineStart(lineEnd, found);
  if (lineEnd == start) return start;
  return start + (lineEnd - start - 1) / static_cast<int64_t>(kRowBytes) * kRowBytes;
}

}  // namespace utility
