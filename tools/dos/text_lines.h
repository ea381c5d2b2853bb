// Reading text as FIND, SORT and MORE read it: line by line from a file or a
// stream, a line ending at LF (a CR before it is dropped), the text ending at
// the first Ctrl-Z.
#pragma once

#include <string>

namespace dostools {

class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next line without its line end; false at the end of the text (or on
  // Ctrl-C, or a read error: see error()).
  bool Next(std::string& line);
  // 0, or the DOS error of a failed read.
  int error() const { return error_; }

 private:
  bool Fill();

  int fd_;
  std::string buffer_;
  size_t start_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

// Opens a DOS file for reading: 0 and the descriptor, or the DOS error (5
// for a folder).
int OpenText(const std::string& dosPath, int& fd);

}  // namespace dostools
