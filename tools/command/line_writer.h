// Output written in large pieces rather than one write a line, for commands
// that write many lines (DIR, FIND, SORT, TREE, XCOPY). Whatever another
// write must follow (a question, a message) comes after Flush.
#pragma once

#include <string>
#include <string_view>

#include "tools/command/console.h"

namespace command {

class LineWriter {
 public:
  explicit LineWriter(const Streams& streams) : streams_(streams) {}
  ~LineWriter() { Flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // The text and a DOS line end.
  void Line(std::string_view text);
  void Text(std::string_view text);
  void Flush();

 private:
  static constexpr size_t kPiece = 1 << 16;

  const Streams& streams_;
  std::string out_;
};

}  // namespace command
