// The viewer's reader: finds rows of a file by file position while keeping
// one 4 KB block of it in memory, so that a file of any size is viewed in
// constant memory and each step reads at most one block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace utility {

class TextReader {
 public:
  TextReader();
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens the file for reading only (so that read-only files open too).
  // False, with openFailed set, when it cannot be opened.
  bool Open(const std::string& dosPath);
  void Close();
  bool openFailed = false;
  const std::string& Path() const { return path_; }

  void SeekTo(int64_t position) { pos_ = position; }
  int64_t Pos() const { return pos_; }
  // The row at the position as shown; the position moves to the next row.
  // At the end of the file: empty, and the position stays.
  std::string ReadLine();
  bool AtEnd();
  // The file's size now.
  int64_t Size();
  // Where the row before the one at `position` starts: the rows the file is
  // cut into going forward, found backwards (0 at the start of the file).
  int64_t RowBefore(int64_t position);

 private:
  // Makes the block that holds `position` the one in memory.
  void Load(int64_t position);
  // Bytes in memory from `position` on.
  size_t Available(int64_t position);
  int ByteAt(int64_t position);
  // The start of the line that ends at `lineEnd`, looked for at most 64 KB
  // back; found is false when the scan gave up.
  int64_t LineStart(int64_t lineEnd, bool& found);

  std::string path_;
  int handle_ = -1;
  std::vector<uint8_t> buffer_;
  size_t bufLen_ = 0;
  int64_t bufStart_ = -1;
  int64_t pos_ = 0;
};

}  // namespace utility
